/*
 * Gives model classes a QML name without touching their own headers. Each struct is an empty
 * carrier: QML_FOREIGN points its registration at the model class, and QML_NAMED_ELEMENT sets the
 * name views write. Types with QML_UNCREATABLE can be named, for instance as a property's type,
 * but their instances must come from C++; the others can be instantiated by a view. The string in
 * QML_UNCREATABLE is the error shown when QML tries to create one.
 */
#pragma once

#include "model/views/add_sheet/add_sheet_model.h"
#include "model/store/create_torrent_model.h"
#include "model/store/client_import.h"
#include "model/store/completion_notifier.h"
#include "model/views/add_sheet/destination_space.h"
#include "model/store_helper_interfaces.h"
#include "model/views/detail_shelf/detail_shelf_presenter.h"
#include "model/views/feeds/feeds_presenter.h"
#include "model/feeds/feed_port.h"
#include "model/views/tray/download_summary_model.h"
#include "model/views/main_window/menu_state_presenter.h"
#include "model/views/files/file_selection_model.h"
#include "model/views/speed_limits/speed_limit_editor_model.h"
#include "model/views/speed_limits/speed_limits_view_model.h"
#include "model/views/status_bar/status_bar_presenter.h"
#include "model/abstract_transfer_details.h"
#include "model/transfer_store.h"
#include "model/views/main_window/visible_transfers_model.h"
#include "model/store/download_queue.h"
#include "model/store/seeding_goals.h"
#include "model/store/stay_awake.h"
#include "model/store/watch_folder.h"

#include <QtQml/qqml.h>

// The model's types as QML sees them, declared from the outside so that the model itself never
// depends on Qt Qml.

// The store and the details as the views type them; the application hands in TorrentStore and
// TransferDetails, the view tests their stand-ins.
struct TransferFeedForeign {
    // moc reads the QML macros only in a type that has a meta-object, which Q_GADGET provides
    // without making the struct a QObject.
    Q_GADGET
    QML_FOREIGN(TransferFeed)
    QML_NAMED_ELEMENT(TransferFeed)
    QML_UNCREATABLE("made by the application")
};

struct StoreStatusForeign {
    Q_GADGET
    QML_FOREIGN(StoreStatus)
    QML_NAMED_ELEMENT(StoreStatus)
    QML_UNCREATABLE("made by the application")
};

// Lets a view declare a property of this type for an instance passed in from C++;
// PreferencesWindow hands over its store that way, as an initial property.
struct TransferStoreForeign {
    Q_GADGET
    QML_FOREIGN(TransferStore)
    QML_NAMED_ELEMENT(TransferStore)
    QML_UNCREATABLE("made by the application")
};

struct AbstractTransferDetailsForeign {
    Q_GADGET
    QML_FOREIGN(AbstractTransferDetails)
    QML_NAMED_ELEMENT(AbstractTransferDetails)
    QML_UNCREATABLE("made by the application")
};

// This interface and the concrete CompletionNotifier below are separate QML types. A property
// typed with the interface accepts any object deriving from it, so a view that uses this name
// isn't tied to one implementation.
struct AbstractCompletionNotifierForeign {
    Q_GADGET
    QML_FOREIGN(AbstractCompletionNotifier)
    QML_NAMED_ELEMENT(AbstractCompletionNotifier)
    QML_UNCREATABLE("made by the application")
};

struct AbstractSeedingGoalsForeign {
    Q_GADGET
    QML_FOREIGN(AbstractSeedingGoals)
    QML_NAMED_ELEMENT(AbstractSeedingGoals)
    QML_UNCREATABLE("made by the application")
};

struct AbstractDownloadQueueForeign {
    Q_GADGET
    QML_FOREIGN(AbstractDownloadQueue)
    QML_NAMED_ELEMENT(AbstractDownloadQueue)
    QML_UNCREATABLE("made by the application")
};

// Unlike the notifier, goals, queue and stay-awake interfaces, this one and
// AbstractNetworkPreferences have no concrete counterpart registered here, so this header gives
// views only the abstract name.
struct AbstractAlternativeSpeedsForeign {
    Q_GADGET
    QML_FOREIGN(AbstractAlternativeSpeeds)
    QML_NAMED_ELEMENT(AbstractAlternativeSpeeds)
    QML_UNCREATABLE("made by the application")
};

struct AbstractNetworkPreferencesForeign {
    Q_GADGET
    QML_FOREIGN(AbstractNetworkPreferences)
    QML_NAMED_ELEMENT(AbstractNetworkPreferences)
    QML_UNCREATABLE("made by the application")
};

struct AbstractStayAwakeForeign {
    Q_GADGET
    QML_FOREIGN(AbstractStayAwake)
    QML_NAMED_ELEMENT(AbstractStayAwake)
    QML_UNCREATABLE("made by the application")
};

struct FeedPortForeign {
    Q_GADGET
    QML_FOREIGN(FeedPort)
    QML_NAMED_ELEMENT(FeedPort)
    QML_UNCREATABLE("made by the application")
};

// Without QML_UNCREATABLE a view can declare its own instance, so the class has to stay default
// constructible. FeedPort above is the opposite case: its instance has to be handed in.
struct FeedsPresenterForeign {
    Q_GADGET
    QML_FOREIGN(FeedsPresenter)
    QML_NAMED_ELEMENT(FeedsPresenter)
};

// No include above bears this class's name, yet QML_FOREIGN needs its full definition, which
// arrives through one of the other headers. Check this before removing an include that looks
// unneeded.
struct MapRowsModelForeign {
    Q_GADGET
    QML_FOREIGN(MapRowsModel)
    QML_NAMED_ELEMENT(MapRowsModel)
    QML_UNCREATABLE("owned by its presenter")
};

struct ClientImportForeign {
    Q_GADGET
    QML_FOREIGN(ClientImport)
    QML_NAMED_ELEMENT(ClientImport)
};

struct CompletionNotifierForeign {
    Q_GADGET
    QML_FOREIGN(CompletionNotifier)
    QML_NAMED_ELEMENT(CompletionNotifier)
    QML_UNCREATABLE("owned by the store")
};

struct SeedingGoalsForeign {
    Q_GADGET
    QML_FOREIGN(SeedingGoals)
    QML_NAMED_ELEMENT(SeedingGoals)
    QML_UNCREATABLE("owned by the store")
};

struct DownloadQueueForeign {
    Q_GADGET
    QML_FOREIGN(DownloadQueue)
    QML_NAMED_ELEMENT(DownloadQueue)
    QML_UNCREATABLE("owned by the store")
};

struct StayAwakeForeign {
    Q_GADGET
    QML_FOREIGN(StayAwake)
    QML_NAMED_ELEMENT(StayAwake)
    QML_UNCREATABLE("owned by the store")
};

// Creatable by a view, while SidebarModel below is not: its error text sends the reader to the
// transfer list for an instance.
struct VisibleTransfersModelForeign {
    Q_GADGET
    QML_FOREIGN(VisibleTransfersModel)
    QML_NAMED_ELEMENT(VisibleTransfersModel)
};

struct SidebarModelForeign {
    Q_GADGET
    QML_FOREIGN(SidebarModel)
    QML_NAMED_ELEMENT(SidebarModel)
    QML_UNCREATABLE("made by the transfer list")
};

struct DetailShelfPresenterForeign {
    Q_GADGET
    QML_FOREIGN(DetailShelfPresenter)
    QML_NAMED_ELEMENT(DetailShelfPresenter)
};

struct StatusBarPresenterForeign {
    Q_GADGET
    QML_FOREIGN(StatusBarPresenter)
    QML_NAMED_ELEMENT(StatusBarPresenter)
};

struct SpeedLimitsViewModelForeign {
    Q_GADGET
    QML_FOREIGN(SpeedLimitsViewModel)
    QML_NAMED_ELEMENT(SpeedLimitsViewModel)
};

// A view can create SpeedLimitsViewModel but not this editor model; adding a default constructor
// here would not change that while the macro stands.
struct SpeedLimitEditorModelForeign {
    Q_GADGET
    QML_FOREIGN(SpeedLimitEditorModel)
    QML_NAMED_ELEMENT(SpeedLimitEditorModel)
    QML_UNCREATABLE("owned by SpeedLimitsViewModel")
};

struct AddSheetModelForeign {
    Q_GADGET
    QML_FOREIGN(AddSheetModel)
    QML_NAMED_ELEMENT(AddSheetModel)
};

struct DestinationSpaceForeign {
    Q_GADGET
    QML_FOREIGN(DestinationSpace)
    QML_NAMED_ELEMENT(DestinationSpace)
};

struct FileSelectionModelForeign {
    Q_GADGET
    QML_FOREIGN(FileSelectionModel)
    QML_NAMED_ELEMENT(FileSelectionModel)
};

struct DownloadSummaryModelForeign {
    Q_GADGET
    QML_FOREIGN(DownloadSummaryModel)
    QML_NAMED_ELEMENT(DownloadSummaryModel)
    QML_UNCREATABLE("made by the tray item")
};

struct MenuStatePresenterForeign {
    Q_GADGET
    QML_FOREIGN(MenuStatePresenter)
    QML_NAMED_ELEMENT(MenuStatePresenter)
};

struct CreateTorrentModelForeign {
    Q_GADGET
    QML_FOREIGN(CreateTorrentModel)
    QML_NAMED_ELEMENT(CreateTorrentModel)
};

struct WatchFolderForeign {
    Q_GADGET
    QML_FOREIGN(WatchFolder)
    QML_NAMED_ELEMENT(WatchFolder)
    QML_UNCREATABLE("made by the application")
};

// Registered although views can't create it, so that QML knows the type of a list model it
// receives from C++ and can resolve its properties.
struct PeerListModelForeign {
    Q_GADGET
    QML_FOREIGN(PeerListModel)
    QML_NAMED_ELEMENT(PeerListModel)
    QML_UNCREATABLE("owned by the transfer's details")
};

struct TrackerListModelForeign {
    Q_GADGET
    QML_FOREIGN(TrackerListModel)
    QML_NAMED_ELEMENT(TrackerListModel)
    QML_UNCREATABLE("owned by the transfer's details")
};
