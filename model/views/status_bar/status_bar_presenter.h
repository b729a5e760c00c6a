/*
 * Declares an object with writable inputs and texts computed from them on demand. The inputs and
 * the texts that depend on them share one notification, inputsChanged, so a single signal makes
 * bound views read them again. The help text depends on no input and is therefore constant.
 */
#pragma once

#include "model/speed_limits.h"
#include "model/store_status.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The status bar's texts for the views: hand in the store's status (or set the inputs one by one)
// and read the texts. Numbers follow the default locale.
class StatusBarPresenter : public QObject {
    Q_OBJECT

    // Its values become the inputs below as they change; null leaves them as they are.
    Q_PROPERTY(StoreStatus* status READ status WRITE setStatus NOTIFY statusChanged)
    Q_PROPERTY(bool isReady READ isReady WRITE setReady NOTIFY inputsChanged)
    Q_PROPERTY(bool listening READ listening WRITE setListening NOTIFY inputsChanged)
    Q_PROPERTY(QString statusMessage READ statusMessage WRITE setStatusMessage NOTIFY inputsChanged)
    Q_PROPERTY(int torrentCount READ torrentCount WRITE setTorrentCount NOTIFY inputsChanged)
    // The store's "Restoring … of …" while the start brings the library back, else empty; it takes
    // the count's place.
    Q_PROPERTY(QString restoringText READ restoringText WRITE setRestoringText NOTIFY inputsChanged)
    Q_PROPERTY(qint64 downloadRate READ downloadRate WRITE setDownloadRate NOTIFY inputsChanged)
    Q_PROPERTY(qint64 uploadRate READ uploadRate WRITE setUploadRate NOTIFY inputsChanged)

    Q_PROPERTY(QString indicatorColor READ indicatorColor NOTIFY inputsChanged)
    Q_PROPERTY(QString indicatorWord READ indicatorWord NOTIFY inputsChanged)
    Q_PROPERTY(QString indicatorTooltip READ indicatorTooltip NOTIFY inputsChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY inputsChanged)
    Q_PROPERTY(bool limitsActive READ limitsActive NOTIFY inputsChanged)
    Q_PROPERTY(QString limitSummary READ limitSummary NOTIFY inputsChanged)
    Q_PROPERTY(QString limitsAccessibleName READ limitsAccessibleName NOTIFY inputsChanged)
    Q_PROPERTY(QString limitsHelp READ limitsHelp CONSTANT)
    Q_PROPERTY(QString downloadRateText READ downloadRateText NOTIFY inputsChanged)
    Q_PROPERTY(QString uploadRateText READ uploadRateText NOTIFY inputsChanged)
    Q_PROPERTY(QString downloadRateName READ downloadRateName NOTIFY inputsChanged)
    Q_PROPERTY(QString uploadRateName READ uploadRateName NOTIFY inputsChanged)

public:
    explicit StatusBarPresenter(QObject* parent = nullptr);

    StoreStatus* status() const { return m_status; }
    // Disconnects the previous status, then takes the new one's values at once instead of waiting
    // for its next signal. Passing the current status again does nothing.
    void setStatus(StoreStatus* status);
    bool isReady() const { return m_isReady; }
    void setReady(bool ready);
    bool listening() const { return m_listening; }
    void setListening(bool listening);
    // Refers to the member itself, so the reference shows later changes and must not outlive the
    // presenter.
    const QString& statusMessage() const { return m_statusMessage; }
    void setStatusMessage(const QString& message);
    // The followed status does not supply this value; the caller has to keep it current through
    // setTorrentCount.
    int torrentCount() const { return m_torrentCount; }
    void setTorrentCount(int count);
    const QString& restoringText() const { return m_restoringText; }
    void setRestoringText(const QString& text);
    const SpeedLimits& limits() const { return m_limits; }
    // The limits have no property of their own, so QML cannot set them directly. A change still
    // emits inputsChanged, because the limit texts are built from them.
    void setLimits(const SpeedLimits& limits);
    qint64 downloadRate() const { return m_downloadRate; }
    void setDownloadRate(qint64 rate);
    qint64 uploadRate() const { return m_uploadRate; }
    void setUploadRate(qint64 rate);

    // The colour's role name: "secondary", "teal" or "orange".
    QString indicatorColor() const;
    QString indicatorWord() const;
    // Built from readiness and the status message; unlike the colour and the word, it does not
    // take listening into account.
    QString indicatorTooltip() const;
    QString countText() const;
    bool limitsActive() const;
    QString limitSummary() const;
    QString limitsAccessibleName() const;
    QString limitsHelp() const;
    QString downloadRateText() const;
    QString uploadRateText() const;
    QString downloadRateName() const;
    QString uploadRateName() const;

signals:
    void statusChanged();
    void inputsChanged();

private:
    // Runs from setStatus and on the status's statusChanged; emits inputsChanged at most once per
    // call.
    void follow();
    template <typename T>
    void assign(T& field, const T& value);

    // Becomes null when the status is destroyed, so the null checks in follow and setStatus also
    // cover a deleted status, and the inputs keep their last values.
    QPointer<StoreStatus> m_status;
    bool m_isReady = false;
    bool m_listening = false;
    QString m_statusMessage;
    int m_torrentCount = 0;
    QString m_restoringText;
    SpeedLimits m_limits;
    qint64 m_downloadRate = 0;
    qint64 m_uploadRate = 0;
};
