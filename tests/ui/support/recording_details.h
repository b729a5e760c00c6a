#pragma once

// A stand-in for TransferDetails in the view tests and screens: the same properties and
// invokables, backed by the real peer and tracker list models, filled from sample rows; the
// calls the views make are recorded ("addTracker:<url>").

#include "model/file_pieces.h"
#include "model/transfer_detail_rows.h"

#include <QBitArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

class RecordingDetails : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString transferID READ transferID WRITE setTransferID NOTIFY transferIDChanged)
    Q_PROPERTY(QString section READ section WRITE setSection NOTIFY sectionChanged)
    Q_PROPERTY(PeerListModel* peers READ peers CONSTANT)
    Q_PROPERTY(TrackerListModel* trackers READ trackers CONSTANT)
    Q_PROPERTY(bool downloadInOrder READ downloadInOrder NOTIFY detailsChanged)
    Q_PROPERTY(int pieceCount READ pieceCount NOTIFY detailsChanged)
    Q_PROPERTY(QBitArray pieces READ pieces NOTIFY detailsChanged)
    Q_PROPERTY(int selectedFile READ selectedFile NOTIFY selectedFileChanged)
    Q_PROPERTY(int emphasisFirst READ emphasisFirst NOTIFY piecesCaptionChanged)
    Q_PROPERTY(int emphasisLast READ emphasisLast NOTIFY piecesCaptionChanged)
    Q_PROPERTY(QString piecesCaption READ piecesCaption NOTIFY piecesCaptionChanged)
    Q_PROPERTY(QStringList testCalls READ testCalls NOTIFY testCallsChanged)

public:
    explicit RecordingDetails(QObject* parent = nullptr);

    const QString& transferID() const { return m_transferID; }
    void setTransferID(const QString& id);
    const QString& section() const { return m_section; }
    void setSection(const QString& section);
    PeerListModel* peers() { return &m_peers; }
    TrackerListModel* trackers() { return &m_trackers; }
    bool downloadInOrder() const { return m_downloadInOrder; }
    int pieceCount() const { return int(m_pieces.size()); }
    const QBitArray& pieces() const { return m_pieces; }
    int selectedFile() const { return m_selectedFile; }
    int emphasisFirst() const { return m_emphasis.kind == FilePieces::Kind::span ? m_emphasis.span.first : -1; }
    int emphasisLast() const { return m_emphasis.kind == FilePieces::Kind::span ? m_emphasis.span.last : -1; }
    // As TransferDetails words it, from the sample's pieces and file ranges.
    QString piecesCaption() const;
    Q_INVOKABLE void selectFile(int index, const QString& name);
    const QStringList& testCalls() const { return m_calls; }

    Q_INVOKABLE void addTracker(const QString& url);
    Q_INVOKABLE void removeTracker(const QString& url);
    Q_INVOKABLE void announceNow();
    Q_INVOKABLE void setDownloadInOrder(bool inOrder);
    Q_INVOKABLE void setDownloadInOrderFor(const QString& id, bool inOrder);
    Q_INVOKABLE QList<qreal> rateSamples(const QString& id) const;

    // Sample peers, trackers (one of each status), pieces (1,800: twelve files of 150 each) and
    // ten minutes of rates.
    Q_INVOKABLE void fillSample();
    // What the engine would answer after a change.
    Q_INVOKABLE void setTestDownloadInOrder(bool inOrder);

signals:
    void transferIDChanged();
    void sectionChanged();
    void detailsChanged();
    void selectedFileChanged();
    void piecesCaptionChanged();
    void historyChanged();
    void testCallsChanged();

private:
    void record(const QString& call);
    void updateEmphasis();

    QString m_transferID;
    QString m_section;
    PeerListModel m_peers;
    TrackerListModel m_trackers;
    bool m_downloadInOrder = false;
    QBitArray m_pieces;
    QList<QPair<int, int>> m_fileRanges;
    int m_selectedFile = -1;
    QString m_selectedFileName;
    FilePieces m_emphasis;
    QHash<QString, QList<qreal>> m_histories; // "" for all transfers
    QStringList m_calls;
};
