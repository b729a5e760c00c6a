/*
 * Holds one transfer's details for views under test and writes down the commands they give. The
 * setters for transfer, section and file skip an unchanged value, store a new one and then emit;
 * commands such as addTracker only pass text to record(), which appends it and signals.
 * fillSample() supplies the data. updateEmphasis() works out the stressed pieces from the pieces,
 * the file ranges and the selected file, so it has to run after a change to one of them.
 */
#include "tests/ui/support/recording_details.h"

#include <cmath>

RecordingDetails::RecordingDetails(QObject* parent)
    : AbstractTransferDetails(parent)
    , m_peers(this)
    , m_trackers(this)
{
}

void RecordingDetails::record(const QString& call)
{
    m_calls.append(call);
    emit testCallsChanged();
}

// Pieces, ranges and rates are not tied to an id, so only the file selection is dropped. That
// happens before transferIDChanged, so a handler of that signal no longer finds the previous
// transfer's file.
void RecordingDetails::setTransferID(const QString& id)
{
    if (m_transferID == id)
        return;
    m_transferID = id;
    if (m_selectedFile != -1) {
        m_selectedFile = -1;
        m_selectedFileName.clear();
        emit selectedFileChanged();
        updateEmphasis();
    }
    emit transferIDChanged();
    emit historyChanged();
}

void RecordingDetails::setSection(const QString& section)
{
    if (m_section == section)
        return;
    m_section = section;
    record(QStringLiteral("section:") + section);
    emit sectionChanged();
}

void RecordingDetails::selectFile(int index, const QString& name)
{
    if (m_selectedFile == index)
        return;
    // A negative index means no file and is kept as -1, the value setTransferID() tests for.
    m_selectedFile = index < 0 ? -1 : index;
    m_selectedFileName = name;
    emit selectedFileChanged();
    updateEmphasis();
}

QString RecordingDetails::piecesCaption() const
{
    // The leading :: picks the free function; without it the name would resolve to this member,
    // which takes no arguments.
    return ::piecesCaption(int(m_pieces.size()), m_emphasis, m_selectedFileName);
}

void RecordingDetails::updateEmphasis()
{
    m_emphasis = piecesOfFile(m_fileRanges, m_selectedFile, int(m_pieces.size()));
    emit piecesCaptionChanged();
}

void RecordingDetails::addTracker(const QString& url) { record(QStringLiteral("addTracker:") + url); }
void RecordingDetails::removeTracker(const QString& url) { record(QStringLiteral("removeTracker:") + url); }
void RecordingDetails::announceNow() { record(QStringLiteral("announceNow")); }
void RecordingDetails::banPeer(const QString& endpoint)
{
    record(QStringLiteral("banPeer ") + endpoint);
}
// Recorded like a call that names the transfer, such as setDownloadInOrder:t1:true.
// downloadInOrder() keeps its answer until setTestDownloadInOrder().
void RecordingDetails::setDownloadInOrder(bool inOrder) { setDownloadInOrderFor(m_transferID, inOrder); }

void RecordingDetails::setDownloadInOrderFor(const QString& id, bool inOrder)
{
    record(QStringLiteral("setDownloadInOrder:%1:%2").arg(id, inOrder ? QStringLiteral("true") : QStringLiteral("false")));
}

QList<qreal> RecordingDetails::rateSamples(const QString& id) const
{
    // An empty id reads the totals and the current transfer's id the "selected" series;
    // fillSample() stores no others, so another id gives an empty list.
    return m_histories.value(id.isEmpty() ? QString() : m_transferID == id ? QStringLiteral("selected") : id);
}

void RecordingDetails::setTestDownloadInOrder(bool inOrder)
{
    m_downloadInOrder = inOrder;
    emit detailsChanged();
}

void RecordingDetails::fillSample()
{
    m_peers.apply({
        {"127.0.0.1:6881", "qBittorrent 4.5.2", "TCP", {"outgoing", "has pieces we want"}, 1'250'000, 40'000, 1.0},
        {"[::1]:51413", "Transmission 3.00", "uTP", {"encrypted"}, 380'000, 12'000, 0.62},
        {"192.168.1.20:40000", "", "TCP", {"incoming", "choked by us"}, 0, 0, 0.083},
    });
    m_trackers.apply({
        {"http://127.0.0.1:8000/announce", 0, "working", "", 14, 3, 1740},
        {"udp://tracker.example.org:1337/announce", 0, "updating", "", -1, -1, 0},
        {"https://tracker.example.net/a-very-long-announce-path/with/many/parts/announce", 1, "error",
         "tracker is down for maintenance", -1, -1, 300},
        {"http://tracker.example.com/announce", 2, "not contacted", "", -1, -1, -1},
    });
    // Done at the start and in patches further on, as a download in order with a few jumps.
    m_pieces = QBitArray(1800);
    // Pieces 0 to 699 are done, 700 to 902 missing, then every third from 903, with 1401 to 1499
    // solid. File 0 is thus complete and file 5 (750 to 899) has nothing.
    for (int piece = 0; piece < m_pieces.size(); ++piece)
        if (piece < 700 || (piece > 900 && piece % 3 == 0) || (piece > 1400 && piece < 1500))
            m_pieces.setBit(piece);
    m_fileRanges.clear();
    for (int file = 0; file < 12; ++file)
        m_fileRanges << qMakePair(file * 150, file * 150 + 149);
    updateEmphasis();
    QList<qreal> selected, total;
    // Download and upload alternate in one list, so 600 seconds give 1,200 values. After 120 idle
    // seconds the download stays between 200,000 and 1,600,000, as the sines shift 900,000 by at
    // most 700,000.
    for (int second = 0; second < 600; ++second) {
        const double t = second / 600.0;
        const qreal download = second < 120 ? 0 : 900'000 + 500'000 * std::sin(t * 17) + 200'000 * std::sin(t * 61);
        const qreal upload = second < 120 ? 0 : 60'000 + 30'000 * std::sin(t * 23);
        selected << download << upload;
        total << download * 1.6 + 300'000 << upload * 2 + 50'000;
    }
    m_histories.insert(QStringLiteral("selected"), selected);
    m_histories.insert(QString(), total);
    emit detailsChanged();
    emit historyChanged();
}
