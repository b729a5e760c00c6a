/*
 * Keeps the user's network settings as a map of checked values and turns them into what the engine
 * takes. One table gives each key its kind, default and bounds, and loading, changing and
 * converting all go by it. A change is checked, kept in memory, handed to the writer and then
 * passed to the engine through m_run, either as one whole settings record or, for the two IP
 * filter keys, as a filter. The filter file is read on a pool thread and the proxy password comes
 * by callback from the secret store, so either can arrive after the constructor has returned.
 */
#include "model/store/network_preferences.h"

#include "engine/torrent_engine.h"
#include "model/engine_error_text.h"
#include "platform/preference_writer.h"
#include "platform/preferences.h"
#include "platform/secret_store.h"

#include "engine/ip_filter_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocale>
#include <QPointer>
#include <QSettings>
#include <QThreadPool>

#include <array>

using kelvor::engine::EncryptionMode;
using kelvor::engine::NetworkSettings;
using kelvor::engine::ProxyKind;

namespace {

// Only the saved keys carry this prefix: "port" in the table and in m_values is "network/port" in
// the settings file.
const QString kGroup = QStringLiteral("network/");

enum class Kind { flag, number, choice, text, path };

// The bounds count only for Kind::number and the choices only for Kind::choice; checked() ignores
// them for the other kinds.
struct KeySpec {
    const char* key;
    Kind kind;
    QVariant fallback;
    int minimum = 0;
    int maximum = 0;
    QStringList choices = {};
};

// Built on the first call and never changed after, so the pointers specFor() gives out stay valid.
// A new setting needs the array size raised, or it does not compile, and a line in settingsFrom()
// if it belongs to the engine's settings record.
const std::array<KeySpec, 23>& keySpecs()
{
    static const std::array<KeySpec, 23> specs = {{
        {"randomPort", Kind::flag, true},
        {"port", Kind::number, 6881, 1, 65535},
        {"upnp", Kind::flag, true},
        {"natpmp", Kind::flag, true},
        {"dht", Kind::flag, true},
        {"localDiscovery", Kind::flag, true},
        {"peerExchange", Kind::flag, true},
        {"encryption",
         Kind::choice,
         QStringLiteral("prefer"),
         0,
         0,
         {QStringLiteral("prefer"), QStringLiteral("require"), QStringLiteral("allowPlain")}},
        {"proxyKind",
         Kind::choice,
         QStringLiteral("none"),
         0,
         0,
         {QStringLiteral("none"), QStringLiteral("socks4"), QStringLiteral("socks5"), QStringLiteral("http")}},
        {"proxyHost", Kind::text, QString()},
        {"proxyPort", Kind::number, 1080, 1, 65535},
        {"proxyUser", Kind::text, QString()},
        {"proxyPeers", Kind::flag, true},
        {"proxyTrackers", Kind::flag, true},
        {"proxyHostNames", Kind::flag, true},
        {"proxyOnly", Kind::flag, false},
        {"interface", Kind::text, QString()},
        {"anonymous", Kind::flag, false},
        {"globalPeers", Kind::number, 200, 1, 65535},
        {"peersPerTransfer", Kind::number, 0, 0, 65535},
        {"uploadSlots", Kind::number, 8, 0, 65535},
        {"ipFilterPath", Kind::path, QString()},
        {"ipFilterTrackers", Kind::flag, false},
    }};
    return specs;
}

// The parser's reasons, in the user's language.
constexpr std::array ipFilterReasons = {
    QT_TRANSLATE_NOOP("NetworkPreferences", "the file could not be opened"),
    QT_TRANSLATE_NOOP("NetworkPreferences", "the file could not be read"),
    QT_TRANSLATE_NOOP("NetworkPreferences", "the file is too large"),
    QT_TRANSLATE_NOOP("NetworkPreferences", "the file is too large once uncompressed"),
    QT_TRANSLATE_NOOP("NetworkPreferences", "the compressed file could not be opened"),
    QT_TRANSLATE_NOOP("NetworkPreferences", "the compressed file is damaged"),
    QT_TRANSLATE_NOOP("NetworkPreferences", "the compressed file is cut short"),
};

// Matches the reader's reason by its exact text, so the list above must repeat those strings
// letter for letter. An unknown reason is shown as it came, untranslated.
QString reasonText(const std::string& reason)
{
    for (const char* known : ipFilterReasons) {
        if (reason == known)
            return QCoreApplication::translate("NetworkPreferences", known);
    }
    return QString::fromStdString(reason);
}

const KeySpec* specFor(const QString& key)
{
    for (const KeySpec& spec : keySpecs()) {
        if (key == QLatin1String(spec.key))
            return &spec;
    }
    return nullptr;
}

} // namespace

// Holds every key of the table, which is why a map that starts from it can be read without asking
// whether a key is there.
QVariantMap NetworkPreferences::defaults()
{
    QVariantMap values;
    for (const KeySpec& spec : keySpecs())
        values.insert(QLatin1String(spec.key), spec.fallback);
    return values;
}

// Gives back the value in the form to keep, which may differ from the one passed in: text is
// trimmed, and "true" becomes a bool. An empty optional means refused, with the reason in
// `problem` unless that is null.
std::optional<QVariant> NetworkPreferences::checked(const QString& key, const QVariant& value, QString* problem)
{
    const KeySpec* spec = specFor(key);
    const auto refuse = [problem](const QString& why) -> std::optional<QVariant> {
        if (problem)
            *problem = why;
        return std::nullopt;
    };
    if (!spec)
        return refuse(tr("Kelvor has no network setting named “%1”.").arg(key));
    switch (spec->kind) {
    case Kind::flag:
        if (value.typeId() == QMetaType::Bool)
            return value;
        // Settings kept as text hand a bool back as a string, so these two words count as well.
        // Other spellings, such as "1" or "yes", are refused.
        if (const QString text = value.toString(); text == QLatin1String("true") || text == QLatin1String("false"))
            return text == QLatin1String("true");
        return refuse(tr("Choose on or off."));
    case Kind::number: {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        // Both bounds are allowed values: 0 is refused for "port", whose minimum is 1, but
        // accepted for "uploadSlots". The comparison is made on 64 bits, so 4294967297 is refused
        // here instead of turning into 1 in the cast to int below.
        if (!ok || number < spec->minimum || number > spec->maximum) {
            if (key == QLatin1String("port") || key == QLatin1String("proxyPort"))
                return refuse(tr("Enter a port between 1 and 65535."));
            return refuse(tr("Enter a number between %1 and %2.").arg(spec->minimum).arg(spec->maximum));
        }
        return int(number);
    }
    case Kind::choice:
        if (spec->choices.contains(value.toString()))
            return value.toString();
        return refuse(tr("Choose one of the offered settings."));
    case Kind::text: {
        // Trimming comes first, so spaces around a name are dropped and only those inside it are
        // refused. Empty text passes, which is how a proxy host or interface is cleared again.
        const QString text = value.toString().trimmed();
        // A name or address is one short word: anything else would reach libtorrent's lists,
        // where a comma or a colon means something of its own.
        for (const QChar c : text) {
            if (c.isSpace() || c == QLatin1Char(',') || !c.isPrint())
                return refuse(tr("Enter a name without spaces or commas."));
        }
        if (text.size() > 253)
            return refuse(tr("This name is too long."));
        return text;
    }
    case Kind::path: {
        // Any file name will do, as long as it is one line of printable text.
        const QString text = value.toString().trimmed();
        // Spaces inside a file name pass, since isPrint() counts them as printable; a tab or line
        // break does not. Empty text passes too and means no filter file.
        for (const QChar c : text) {
            if (!c.isPrint())
                return refuse(tr("Choose a file."));
        }
        return text;
    }
    }
    return std::nullopt;
}

// A key missing from `values` takes its default, so a partial map works too. The password is a
// separate argument because it is not in the table and so never among the values.
NetworkSettings NetworkPreferences::settingsFrom(const QVariantMap& values, const QString& password)
{
    const QVariantMap fallback = defaults();
    const auto value = [&](const char* key) {
        return values.value(QLatin1String(key), fallback.value(QLatin1String(key)));
    };
    NetworkSettings settings;
    // The random port switch wins over the chosen port: with "port" at 7000 the engine gets 0
    // while the switch is on and 7000 once it is off. The chosen number stays in the map
    // meanwhile.
    settings.port = value("randomPort").toBool() ? 0 : value("port").toInt();
    settings.upnp = value("upnp").toBool();
    settings.natpmp = value("natpmp").toBool();
    settings.dht = value("dht").toBool();
    settings.localDiscovery = value("localDiscovery").toBool();
    settings.peerExchange = value("peerExchange").toBool();
    const QString encryption = value("encryption").toString();
    // Whatever is not one of the two named words ends as prefer, the table's default; the proxy
    // kind below falls back to none in the same way.
    settings.encryption = encryption == QLatin1String("require") ? EncryptionMode::require
        : encryption == QLatin1String("allowPlain")              ? EncryptionMode::allowPlain
                                                                 : EncryptionMode::prefer;
    const QString kind = value("proxyKind").toString();
    settings.proxy.kind = kind == QLatin1String("socks4") ? ProxyKind::socks4
        : kind == QLatin1String("socks5")                 ? ProxyKind::socks5
        : kind == QLatin1String("http")                   ? ProxyKind::http
                                                          : ProxyKind::none;
    settings.proxy.host = value("proxyHost").toString().toStdString();
    settings.proxy.port = value("proxyPort").toInt();
    settings.proxy.user = value("proxyUser").toString().toStdString();
    settings.proxy.password = password.toStdString();
    settings.proxy.peers = value("proxyPeers").toBool();
    settings.proxy.trackers = value("proxyTrackers").toBool();
    settings.proxy.resolveThroughProxy = value("proxyHostNames").toBool();
    settings.proxy.only = value("proxyOnly").toBool();
    settings.interfaceName = value("interface").toString().toStdString();
    settings.anonymous = value("anonymous").toBool();
    settings.globalPeers = value("globalPeers").toInt();
    settings.peersPerTransfer = value("peersPerTransfer").toInt();
    settings.uploadSlots = value("uploadSlots").toInt();
    return settings;
}

QString NetworkPreferences::secretService()
{
    return QStringLiteral("org.kelvor.Kelvor");
}

QString NetworkPreferences::proxyPasswordKey()
{
    return QStringLiteral("network/proxyPassword");
}

// Starts from the defaults and lays over them the saved values that pass checked(). `secrets` may
// be null, and the proxy password then lives in memory only.
NetworkPreferences::NetworkPreferences(QSettings& settings, PreferenceWriter& writer, Run run, SecretStore* secrets,
                                       QObject* parent)
    : AbstractNetworkPreferences(parent)
    , m_writer(writer)
    , m_run(std::move(run))
    , m_values(defaults())
    , m_secrets(secrets)
{
    // A value edited by hand into something refused keeps the default, as a missing one does.
    for (const KeySpec& spec : keySpecs()) {
        const QString key = QLatin1String(spec.key);
        const QVariant saved = settings.value(kGroup + key);
        if (!saved.isValid())
            continue;
        // The checked value is stored, not the saved one, so a port saved as the text "7000"
        // enters the map as a number.
        if (const std::optional<QVariant> value = checked(key, saved, nullptr))
            m_values.insert(key, *value);
    }
    // Nothing is sent from here: the store that runs engine work is still being made. The engine
    // is handed the filter once it starts (or, for a file, once read).
    if (m_values.value(QStringLiteral("ipFilterPath")).toString().isEmpty())
        m_ipFilter = std::make_shared<const lt::ip_filter>();
    else
        loadIpFilter();
    readPassword();
}

void NetworkPreferences::readPassword()
{
    if (!m_secrets)
        return;
    // The answer may come after this object is gone; the QPointer is null by then and the callback
    // does nothing.
    QPointer<NetworkPreferences> self(this);
    m_secrets->read(secretService(), proxyPasswordKey(), [self](const SecretStore::Answer& answer) {
        if (!self)
            return;
        self->noteSecretAnswer(int(answer.outcome), answer.problem);
        // A password typed before the answer came wins over the stored one, and an equal one needs
        // no new send. changed() goes out all the same, because passwordNote() now reads
        // differently.
        if (answer.outcome != SecretStore::Outcome::done || self->m_passwordTyped
            || answer.value == self->m_password) {
            emit self->changed();
            return;
        }
        self->m_password = answer.value;
        self->send();
        emit self->changed();
    });
}

// notFound counts as kept, like done: the store answered and merely holds no password yet. Any
// other outcome keeps its problem text for passwordNote(), and a later good answer clears it.
void NetworkPreferences::noteSecretAnswer(int outcome, const QString& problem)
{
    const auto answered = SecretStore::Outcome(outcome);
    m_secretStoreAnswered = true;
    m_passwordKept = answered == SecretStore::Outcome::done || answered == SecretStore::Outcome::notFound;
    m_secretProblem = m_passwordKept ? QString() : problem;
}

// If a filter file is still being read, this sends nothing, and the end of the reading sends the
// filter instead.
void NetworkPreferences::engineStarted()
{
    sendIpFilter();
}

void NetworkPreferences::loadIpFilter()
{
    const QString path = m_values.value(QStringLiteral("ipFilterPath")).toString();
    // Each call takes a new number, and a result that comes back with an older one is dropped. If
    // a second file is chosen during reading 1, the count is 2 when the first result arrives, so
    // it is ignored; clearing the path outdates a running reading in the same way.
    const quint64 reading = ++m_ipFilterReading;
    // Null means not known yet, and sendIpFilter() then holds back. An empty filter is a different
    // thing: it is sent, and replaces the earlier one with no bans.
    m_ipFilter.reset();
    if (path.isEmpty()) {
        m_ipFilterLoading = false;
        m_ipFilterState.clear();
        m_ipFilter = std::make_shared<const lt::ip_filter>();
        sendIpFilter();
        emit ipFilterChanged();
        return;
    }
    const QString name = QFileInfo(path).fileName();
    m_ipFilterLoading = true;
    m_ipFilterState = tr("Reading “%1”…").arg(name);
    emit ipFilterChanged();
    QPointer<NetworkPreferences> self(this);
    // Off the main thread: a large file takes a while to read, and the window must not wait.
    QThreadPool::globalInstance()->start([self, reading, path, name] {
        std::string error;
        // The worker uses only its own copies of the path and name. It carries `self` along
        // without looking at it, since members are touched only in the call queued below.
        std::optional<kelvor::engine::IpFilterFile> file = kelvor::engine::readIpFilterFile(path.toStdString(), &error);
        std::shared_ptr<const kelvor::engine::IpFilterFile> read =
            file ? std::make_shared<const kelvor::engine::IpFilterFile>(std::move(*file)) : nullptr;
        // Queued on qApp, which outlives this object in normal running, so that the test of `self`
        // and the changes to members happen on the main thread.
        QMetaObject::invokeMethod(
            qApp,
            [self, reading, name, read, error] {
                if (!self || reading != self->m_ipFilterReading)
                    return;
                self->m_ipFilterLoading = false;
                if (!read) {
                    self->m_ipFilterState = tr("“%1” cannot be used: %2.").arg(name, reasonText(error));
                    // An empty filter stands in for the unreadable file, so m_ipFilter is no
                    // longer null and later sends go out.
                    self->m_ipFilter = std::make_shared<const lt::ip_filter>();
                } else {
                    const QLocale locale;
                    self->m_ipFilterState =
                        tr("%1 address ranges banned from “%2”.").arg(locale.toString(qulonglong(read->rules)), name);
                    if (read->badLines > 0) {
                        self->m_ipFilterState += QLatin1Char(' ')
                            + tr("Lines not understood: %1 (the first is line %2).")
                                  .arg(locale.toString(qulonglong(read->badLines)),
                                       locale.toString(qulonglong(read->firstBadLine)));
                    }
                    // Points at the filter inside `read` while sharing ownership of the whole
                    // object, so the filter is not copied and lives as long as anyone holds it.
                    self->m_ipFilter = std::shared_ptr<const lt::ip_filter>(read, &read->filter);
                }
                self->sendIpFilter();
                emit self->ipFilterChanged();
            },
            Qt::QueuedConnection);
    });
}

void NetworkPreferences::sendIpFilter()
{
    if (!m_ipFilter)
        return; // still reading: sent once read
    // The job holds its own share of the filter and a copy of the flag, so it stays valid if
    // another file is chosen before it runs.
    m_run([filter = m_ipFilter,
           trackers = m_values.value(QStringLiteral("ipFilterTrackers")).toBool()](KLVTorrentEngine& engine) {
        EngineError error;
        if (engine.setIpFilter(*filter, trackers, &error))
            return workDone();
        return WorkDone::failure(engineErrorText(error));
    });
}

QString NetworkPreferences::passwordNote() const
{
    // The order matters: until the store has answered, m_passwordKept says nothing yet. Without a
    // store both tests fail, and the plain note at the end is given.
    if (m_secrets && !m_secretStoreAnswered)
        return tr("Asking the secret store for the proxy password…");
    if (m_secrets && m_passwordKept)
        return tr("The proxy password is kept in the secret store.");
    const QString note = tr("No secret store is available, so the proxy password is kept only until Kelvor quits.");
    if (m_secretProblem.isEmpty())
        return note;
    return note + QLatin1Char(' ') + tr("The secret store said: %1").arg(m_secretProblem);
}

// True means the value was accepted, even if nothing changed; false leaves the old value in place
// and the reason in m_problem.
bool NetworkPreferences::setValue(const QString& key, const QVariant& value)
{
    QString problem;
    const std::optional<QVariant> accepted = checked(key, value, &problem);
    if (!accepted) {
        setProblem(problem);
        return false;
    }
    setProblem(QString());
    // Compared after checking, so "host " equals a kept "host" and causes no write, no send and no
    // second reading of the filter file.
    if (m_values.value(key) == *accepted)
        return true;
    m_values.insert(key, *accepted);
    m_writer.write(kGroup + key, *accepted);
    // The filter keys are not part of the settings record, so send() would not carry them. A new
    // path needs the file read; the trackers switch only sends the filter already in memory again.
    if (key == QLatin1String("ipFilterPath"))
        loadIpFilter();
    else if (key == QLatin1String("ipFilterTrackers"))
        sendIpFilter();
    else
        send();
    emit changed();
    return true;
}

// Separate from setValue() because the password goes to the secret store and never to m_writer.
void NetworkPreferences::setProxyPassword(const QString& password)
{
    if (password == m_password)
        return;
    m_password = password;
    // Set so that an answer to the constructor's read, if still on its way, cannot put the old
    // password back.
    m_passwordTyped = true;
    send();
    emit changed();
    if (!m_secrets)
        return;
    QPointer<NetworkPreferences> self(this);
    const auto noted = [self](const SecretStore::Answer& answer) {
        if (!self)
            return;
        self->noteSecretAnswer(int(answer.outcome), answer.problem);
        emit self->changed();
    };
    // Kept, or forgotten once cleared; the value in memory holds either way.
    if (password.isEmpty())
        m_secrets->remove(secretService(), proxyPasswordKey(), noted);
    else
        m_secrets->write(secretService(), proxyPasswordKey(), password, noted);
}

void NetworkPreferences::setProblem(const QString& problem)
{
    if (m_problem == problem)
        return;
    m_problem = problem;
    emit problemChanged();
}

// The record is made now and copied into the job, so changes made before the job runs do not alter
// it. It holds all the settings, not just the changed one.
void NetworkPreferences::send()
{
    m_run([settings = settings()](KLVTorrentEngine& engine) {
        EngineError error;
        if (engine.setNetworkSettings(settings, &error))
            return workDone();
        return WorkDone::failure(engineErrorText(error));
    });
}
