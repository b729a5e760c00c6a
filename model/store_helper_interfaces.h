#pragma once

#include <QObject>
#include <QString>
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
