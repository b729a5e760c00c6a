/*
 * Keeps a tray icon and its summary window in step with the transfers in the store. A relevant
 * store change leads through followChange() to follow(), which recounts the downloads and then
 * creates, updates or removes the item. A click on the item goes to togglePopover(), which opens
 * or closes the summary. The ways of closing the window meet in dropSummary(), while m_summary
 * outlives single windows and is kept current even when none is open.
 */
#include "ui/tray/download_status_item.h"

#include "model/views/tray/download_status.h"
#include "ui/quick_windows.h"
#include "ui/tray/summary_placement.h"
#include "model/store_helper_interfaces.h"
#include "model/transfer_store.h"
#include "ui/tray/tray_icon_image.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QScreen>
#include <QSystemTrayIcon>

#include <algorithm>

namespace {

// A click on the item that lands this soon after the summary lost the focus was the click that
// took the focus away: it closes the summary rather than opening it again.
constexpr qint64 reopenGuardMs = 300;

// Wayland gives a client no say in where its top-level windows go, so there the position is left
// to the compositor. The prefix also matches variants such as "wayland-egl".
bool canPlaceWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

}   // namespace

DownloadStatusItem::DownloadStatusItem(TransferStore& store, QQmlEngine& engine, Action showLibrary, Action quit,
                                       QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_engine(engine)
    , m_showLibrary(std::move(showLibrary))
    , m_quit(std::move(quit))
{
    connect(&m_store, &TransferFeed::transfersChanged, this,
            [this](const QStringList& changed, const QStringList& removed, bool) { followChange(changed, removed); });
    // The footer's session rates; the item itself follows the transfers' own rates.
    const auto followRates = [this] { m_summary.setSessionRates(m_store.downloadRate(), m_store.uploadRate()); };
    connect(&m_store, &TransferStore::downloadRateChanged, this, followRates);
    connect(&m_store, &TransferStore::uploadRateChanged, this, followRates);
    qGuiApp->installEventFilter(this);
    // Transfers already in the store send no change signal, so the first state is read here.
    follow();
}

DownloadStatusItem::~DownloadStatusItem()
{
    // Both are deleted before the members they point to: the window was given m_summary, and the
    // tray icon does not own its context menu.
    delete m_summaryWindow;
    delete m_item;
}

bool DownloadStatusItem::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == qGuiApp && event->type() == QEvent::ApplicationPaletteChange) {
        // Redraw the picture in the new colours.
        m_iconText.clear();
        follow();
    }
    return QObject::eventFilter(watched, event);
}

void DownloadStatusItem::followChange(const QStringList& changed, const QStringList& removed)
{
    // The set from the last follow() catches a transfer that has just stopped or been removed,
    // which the store can no longer show as downloading. The store lookup catches one that has
    // just started.
    const auto touches = [this](const QString& id) {
        if (m_downloading.contains(id))
            return true;
        const TorrentSnapshot* torrent = m_store.find(id);
        return torrent && countsAsDownloading(*torrent);
    };
    if (std::any_of(changed.cbegin(), changed.cend(), touches) || std::any_of(removed.cbegin(), removed.cend(), touches))
        follow();
}

void DownloadStatusItem::follow()
{
    const QList<TorrentSnapshot> downloading = downloadingTransfers(m_store.torrents());
    m_downloading.clear();
    for (const TorrentSnapshot& torrent : downloading)
        m_downloading.insert(torrent.id);
    // The summary gets the whole list, not just the downloading transfers that decide whether the
    // item is shown.
    m_summary.setTorrents(m_store.torrents());
    m_summary.setSessionRates(m_store.downloadRate(), m_store.uploadRate());
    if (downloading.isEmpty())
        removeItem();
    else
        showItem(downloading.size(), summedDownloadRate(downloading));
}

void DownloadStatusItem::showItem(qsizetype count, qint64 rate)
{
    // When the item cannot be made, m_item stays null, so a later follow() tries again, for
    // example once a tray has appeared.
    if (!m_item) {
        // The menu is a widget: without a widget application there can be no item.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()) || !QSystemTrayIcon::isSystemTrayAvailable())
            return;
        m_menu = std::make_unique<QMenu>();
        m_menu->addAction(tr("Open Kelvor"), this, &DownloadStatusItem::openLibrary);
        if (AbstractAlternativeSpeeds* speeds = m_store.alternativeSpeeds()) {
            // The status bar's tortoise, one click away without the window.
            QAction* alternative = m_menu->addAction(tr("Alternative Speed Limits"));
            alternative->setCheckable(true);
            // Set before toggled is connected, so the initial state is not written back to the
            // speeds. Afterwards the two connections cannot chase each other, because toggled is
            // emitted only when the checked state really changes.
            alternative->setChecked(speeds->enabled());
            connect(alternative, &QAction::toggled, speeds, &AbstractAlternativeSpeeds::setEnabled);
            connect(speeds, &AbstractAlternativeSpeeds::changed, alternative,
                    [alternative, speeds] { alternative->setChecked(speeds->enabled()); });
        }
        m_menu->addAction(tr("Quit Kelvor"), this, &DownloadStatusItem::quit);
        m_item = new QSystemTrayIcon(this);
        m_item->setContextMenu(m_menu.get());
        connect(m_item, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            if (reason == QSystemTrayIcon::Trigger)
                togglePopover();
        });
        m_iconText.clear();
    }
    const QString text = compactRateText(rate);
    // Drawing renders every icon size, so it is skipped while the rate text stays the same. The
    // null check covers a new item whose text equals the cleared m_iconText.
    if (text != m_iconText || m_item->icon().isNull()) {
        m_iconText = text;
        m_item->setIcon(TrayIconImage::icon(text));
    }
    const QString tooltip = downloadStatusTooltip(count, rate);
    if (m_item->toolTip() != tooltip)
        m_item->setToolTip(tooltip);
    if (!m_item->isVisible()) {
        m_item->show();
        emit itemChanged();
    }
}

void DownloadStatusItem::removeItem()
{
    if (!m_item)
        return;
    closeSummary();
    QSystemTrayIcon* item = m_item;
    // Cleared before the deletion so that item() no longer hands out the dying icon. The menu goes
    // last because the icon still refers to it until then.
    m_item = nullptr;
    item->hide();
    delete item;
    m_menu.reset();
    emit itemChanged();
}

void DownloadStatusItem::togglePopover()
{
    if (!m_item)
        return;
    if (m_summaryWindow) {
        closeSummary();
        return;
    }
    // With the summary closed by focus loss 120 ms ago, this click is swallowed; at 500 ms it
    // opens the summary. Invalidating the timer lets one closing swallow at most one click.
    if (m_closedByDeactivation.isValid() && m_closedByDeactivation.elapsed() < reopenGuardMs) {
        m_closedByDeactivation.invalidate();
        return;
    }
    openSummary();
}

void DownloadStatusItem::openSummary()
{
    // Taken before anything else happens, so that it is where the user clicked.
    const QPoint pointer = QCursor::pos();
    // The component is kept after the first opening, so later openings only create a new window
    // from it.
    if (!m_summaryComponent) {
        m_summaryComponent = std::make_unique<QQmlComponent>(
            &m_engine, QUrl(QStringLiteral("qrc:/org/kelvor/Kelvor/DownloadSummary.qml")));
    }
    QString error;
    QQuickWindow* window = createWindow(*m_summaryComponent,
                                        {{QStringLiteral("store"), QVariant::fromValue<QObject*>(&m_store)},
                                         {QStringLiteral("summary"), QVariant::fromValue<QObject*>(&m_summary)}},
                                        &error);
    if (!window) {
        emit failed(error);
        return;
    }
    m_summaryWindow = window;
    // A new window may report itself inactive before it first gets the focus; only a loss after a
    // real activation may close it.
    m_summaryWasActive = false;
    // These signals are declared in QML and unknown to the C++ compiler, hence the connections by
    // name.
    connect(window, SIGNAL(dismissed()), this, SLOT(closeSummary()));
    connect(window, SIGNAL(openRequested()), this, SLOT(openLibrary()));
    connect(window, SIGNAL(quitRequested()), this, SLOT(quit()));
    connect(window, &QQuickWindow::activeChanged, this, [this, window] {
        // A window already dropped can still send signals until its deferred deletion, and must
        // not close its successor.
        if (window != m_summaryWindow)
            return;
        if (window->isActive()) {
            m_summaryWasActive = true;
        } else if (m_summaryWasActive) {
            m_closedByDeactivation.start();
            closeSummary();
        }
    });
    // Catches a window hidden by other means, such as the window manager's close button. When
    // dropSummary() hides it, m_summaryWindow is already null and this does nothing.
    connect(window, &QQuickWindow::visibleChanged, this, [this, window] {
        if (window == m_summaryWindow && !window->isVisible())
            dropSummary();
    });
    if (canPlaceWindows()) {
        // No screen contains the pointer if it lies in a gap between monitors; the primary screen
        // then serves.
        QScreen* screen = QGuiApplication::screenAt(pointer);
        if (!screen)
            screen = QGuiApplication::primaryScreen();
        if (screen)
            window->setPosition(summaryPosition(pointer, window->size(), screen->availableGeometry()));
    }
    bringForward(*window);
    emit summaryWindowChanged();
}

void DownloadStatusItem::quit()
{
    closeSummary();
    m_quit();
}

void DownloadStatusItem::openLibrary()
{
    closeSummary();
    m_showLibrary();
}

void DownloadStatusItem::closeSummary()
{
    if (!m_summaryWindow)
        return;
    dropSummary();
}

void DownloadStatusItem::dropSummary()
{
    QQuickWindow* window = m_summaryWindow;
    if (!window)
        return;
    // Cleared before hide(), whose visibleChanged would otherwise lead back in here. Deletion is
    // deferred because the call may come from one of the window's own signals, such as dismissed.
    m_summaryWindow = nullptr;
    window->hide();
    window->deleteLater();
    emit summaryWindowChanged();
}
