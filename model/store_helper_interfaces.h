#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QStringList>

// The store's helpers as the views see them: the preferences and moves each one offers, and
// nothing of the engine. The real ones live with the store (model/store/); everything here is pure
// virtual and the signals are declared here only, as for TransferStore.

// Whether a finished download is announced (the preference).
class AbstractCompletionNotifier : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
public:
    explicit AbstractCompletionNotifier(QObject* parent = nullptr);
    ~AbstractCompletionNotifier() override;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

signals:
    void enabledChanged();
};

// When finished transfers stop seeding. A goal is three values: kind ("never", "ratio" or
// "time"), ratio and minutes.
class AbstractSeedingGoals : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind NOTIFY defaultGoalChanged)
    Q_PROPERTY(double ratio READ ratio NOTIFY defaultGoalChanged)
    Q_PROPERTY(int minutes READ minutes NOTIFY defaultGoalChanged)
    // "Ratio 2.00", "Seed for 1 day", "Never stop".
    Q_PROPERTY(QString defaultText READ defaultText NOTIFY defaultGoalChanged)
public:
    explicit AbstractSeedingGoals(QObject* parent = nullptr);
    ~AbstractSeedingGoals() override;

    virtual QString kind() const = 0;
    virtual double ratio() const = 0;
    virtual int minutes() const = 0;
    virtual QString defaultText() const = 0;

    // Invalid values change nothing.
    Q_INVOKABLE virtual void setDefaultGoal(const QString& kind, double ratio, int minutes) = 0;
    Q_INVOKABLE virtual void setTransferGoal(const QString& id, const QString& kind, double ratio, int minutes) = 0;
    Q_INVOKABLE virtual void useDefaultGoal(const QString& id) = 0;
    // The same for several transfers at once, with one manifest write.
    Q_INVOKABLE virtual void setTransfersGoal(const QStringList& ids, const QString& kind, double ratio, int minutes) = 0;
    Q_INVOKABLE virtual void useDefaultGoalFor(const QStringList& ids) = 0;

signals:
    void defaultGoalChanged();
};

// "Download at most N transfers at once" and the moves in its queue.
class AbstractDownloadQueue : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    // How many at once: 1 or more; kept while the queue is off.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    // Minutes without data after which a downloading transfer lets the next one start; 0: never.
    Q_PROPERTY(int stalledMinutes READ stalledMinutes WRITE setStalledMinutes NOTIFY changed)
public:
    explicit AbstractDownloadQueue(QObject* parent = nullptr);
    ~AbstractDownloadQueue() override;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual int count() const = 0;
    virtual void setCount(int count) = 0;
    virtual int stalledMinutes() const = 0;
    virtual void setStalledMinutes(int minutes) = 0;

    Q_INVOKABLE virtual void moveUp(const QString& id) = 0;
    Q_INVOKABLE virtual void moveDown(const QString& id) = 0;
    Q_INVOKABLE virtual void moveToTop(const QString& id) = 0;
    Q_INVOKABLE virtual void moveToBottom(const QString& id) = 0;

signals:
    void changed();
};

// Whether the computer is kept awake while anything downloads (the preference), and whether it
// is being kept awake now.
class AbstractStayAwake : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY enabledChanged)
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
public:
    explicit AbstractStayAwake(QObject* parent = nullptr);
    ~AbstractStayAwake() override;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool holding() const = 0;

signals:
    void enabledChanged();
    void holdingChanged(bool holding);
};

// How Kelvor reaches peers and trackers: port, discovery, encryption, proxy, interface and
// connection limits. `values` holds every setting by key (the keys of NetworkPreferences in the
// store); a refused value changes nothing and says why in `problem`.
class AbstractNetworkPreferences : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantMap values READ values NOTIFY changed)
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
    // Whether a proxy password is set, and where it is kept (or why it is not kept).
    Q_PROPERTY(bool hasProxyPassword READ hasProxyPassword NOTIFY changed)
    Q_PROPERTY(QString passwordNote READ passwordNote NOTIFY changed)
    // The IP filter file's rule count and bad lines, or why it cannot be used; empty without one.
    Q_PROPERTY(QString ipFilterState READ ipFilterState NOTIFY ipFilterChanged)
    Q_PROPERTY(bool ipFilterLoading READ ipFilterLoading NOTIFY ipFilterChanged)
public:
    explicit AbstractNetworkPreferences(QObject* parent = nullptr);
    ~AbstractNetworkPreferences() override;

    virtual QVariantMap values() const = 0;
    virtual QString problem() const = 0;
    virtual bool hasProxyPassword() const = 0;
    virtual QString passwordNote() const = 0;
    virtual QString ipFilterState() const = 0;
    virtual bool ipFilterLoading() const = 0;

    // False, with `problem` set, when the key is unknown or the value out of range.
    Q_INVOKABLE virtual bool setValue(const QString& key, const QVariant& value) = 0;
    Q_INVOKABLE virtual void setProxyPassword(const QString& password) = 0;

signals:
    void changed();
    void problemChanged();
    void ipFilterChanged();
};

// The alternative speed limits ("turtle"): a second pair, switched on by hand or by a schedule.
// Rates are in KB/s (1,000 bytes per second), 0 for no limit.
class AbstractAlternativeSpeeds : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool enabled READ enabled WRITE setEnabled NOTIFY changed)
    Q_PROPERTY(int downloadKilobytes READ downloadKilobytes WRITE setDownloadKilobytes NOTIFY changed)
    Q_PROPERTY(int uploadKilobytes READ uploadKilobytes WRITE setUploadKilobytes NOTIFY changed)
    Q_PROPERTY(bool scheduled READ scheduled WRITE setScheduled NOTIFY changed)
    // Bit 0 is Monday … bit 6 Sunday.
    Q_PROPERTY(int days READ days WRITE setDays NOTIFY changed)
    Q_PROPERTY(int fromMinutes READ fromMinutes WRITE setFromMinutes NOTIFY changed)
    Q_PROPERTY(int toMinutes READ toMinutes WRITE setToMinutes NOTIFY changed)
    // Which pair is in force and why.
    Q_PROPERTY(QString reason READ reason NOTIFY changed)
public:
    explicit AbstractAlternativeSpeeds(QObject* parent = nullptr);
    ~AbstractAlternativeSpeeds() override;

    virtual bool enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    virtual int downloadKilobytes() const = 0;
    virtual void setDownloadKilobytes(int rate) = 0;
    virtual int uploadKilobytes() const = 0;
    virtual void setUploadKilobytes(int rate) = 0;
    virtual bool scheduled() const = 0;
    virtual void setScheduled(bool scheduled) = 0;
    virtual int days() const = 0;
    virtual void setDays(int days) = 0;
    virtual int fromMinutes() const = 0;
    virtual void setFromMinutes(int minutes) = 0;
    virtual int toMinutes() const = 0;
    virtual void setToMinutes(int minutes) = 0;
    virtual QString reason() const = 0;

signals:
    void changed();
};
