#pragma once

#include "model/views/tray/download_summary_model.h"

#include <QElapsedTimer>
#include <QObject>
#include <QSet>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QMenu;
class QQmlComponent;
class QQmlEngine;
class QQuickWindow;
class QSystemTrayIcon;
class TransferStore;

// The tray item: present only while some transfer downloads (data or metadata), its picture
// carrying the summed download rate, its tooltip the count and rate. A click opens the summary
// window (DownloadSummary.qml), a right click offers "Open Kelvor" and "Quit Kelvor". Where the
// desktop has no tray (or the process has no widget application for its menu) nothing is shown
// and nothing complains.
class DownloadStatusItem : public QObject {
    Q_OBJECT
public:
    using Action = std::function<void()>;

    // `showLibrary` brings the main window back; `quit` starts the application's orderly stop.
    // The store and the engine must outlive the item.
    DownloadStatusItem(TransferStore& store, QQmlEngine& engine, Action showLibrary, Action quit,
                       QObject* parent = nullptr);
    ~DownloadStatusItem() override;

    // The item while it is shown, else null.
    QSystemTrayIcon* item() const { return m_item; }
    // The summary while it is open, else null.
    QQuickWindow* summaryWindow() const { return m_summaryWindow; }
    DownloadSummaryModel& summary() { return m_summary; }
    // The item's context menu (made with the item).
    QMenu* menu() const { return m_menu.get(); }

public slots:
    // A click on the item: opens the summary, or closes it when open.
    void togglePopover();
    void closeSummary();
    // Closes the summary and brings the main window back.
    void openLibrary();
    // Closes the summary and quits (the menu's Quit Kelvor, Ctrl+Q in the summary).
    void quit();

signals:
    void itemChanged();
    void summaryWindowChanged();
    // The summary's view could not be made.
    void failed(const QString& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    // Follows a change only when it names a transfer that is or was downloading.
    void followChange(const QStringList& changed, const QStringList& removed);
    void showItem(qsizetype count, qint64 rate);
    void removeItem();
    void openSummary();
    void dropSummary();

    TransferStore& m_store;
    QSet<QString> m_downloading; // as of the last follow()
    QQmlEngine& m_engine;
    Action m_showLibrary;
    Action m_quit;
    DownloadSummaryModel m_summary;
    std::unique_ptr<QMenu> m_menu;
    QSystemTrayIcon* m_item = nullptr;
    QString m_iconText;
    std::unique_ptr<QQmlComponent> m_summaryComponent;
    QPointer<QQuickWindow> m_summaryWindow;
    bool m_summaryWasActive = false;
    // When the summary last closed because it lost the focus: a click on the item does that
    // before the item reports the click, which must then not open it again.
    QElapsedTimer m_closedByDeactivation;
};
