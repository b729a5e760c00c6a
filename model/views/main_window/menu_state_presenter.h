/*
 * Exposes the computed menu state as Qt properties that views can bind to. Inputs are held in
 * m_feed, m_selectedID and m_inputs, and the read-only titles and flags are served from the cached
 * m_state. Separate signals for inputs and results mean that bindings to the results are evaluated
 * again only when the state differs. The getters compute nothing, so reading them often costs
 * little.
 */
#pragma once

#include "model/transfer_feed.h"
#include "model/views/main_window/menu_state.h"

#include <QObject>
#include <QPointer>
#include <QString>

// The Transfer menu's titles and enabled states for the views' actions: hand in the feed and the
// selected id, bind the other inputs and read the titles and enabled states. The selected
// transfer is looked at again only when a change names it.
class MenuStatePresenter : public QObject {
    Q_OBJECT

    Q_PROPERTY(TransferFeed* feed READ feed WRITE setFeed NOTIFY inputsChanged)
    // Empty when nothing is selected.
    Q_PROPERTY(QString selectedID READ selectedID WRITE setSelectedID NOTIFY inputsChanged)
    Q_PROPERTY(bool hasActiveTransfers READ hasActiveTransfers WRITE setHasActiveTransfers NOTIFY inputsChanged)
    Q_PROPERTY(int torrentCount READ torrentCount WRITE setTorrentCount NOTIFY inputsChanged)
    Q_PROPERTY(bool isReady READ isReady WRITE setReady NOTIFY inputsChanged)
    Q_PROPERTY(QString pauseTitle READ pauseTitle NOTIFY stateChanged)
    Q_PROPERTY(bool pauseEnabled READ pauseEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString pauseAllTitle READ pauseAllTitle NOTIFY stateChanged)
    Q_PROPERTY(bool pauseAllEnabled READ pauseAllEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString revealTitle READ revealTitle NOTIFY stateChanged)
    Q_PROPERTY(bool revealEnabled READ revealEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString verifyTitle READ verifyTitle NOTIFY stateChanged)
    Q_PROPERTY(bool verifyEnabled READ verifyEnabled NOTIFY stateChanged)
    Q_PROPERTY(QString removeTitle READ removeTitle NOTIFY stateChanged)
    Q_PROPERTY(bool removeEnabled READ removeEnabled NOTIFY stateChanged)

public:
    explicit MenuStatePresenter(QObject* parent = nullptr);

    TransferFeed* feed() const { return m_feed; }
    void setFeed(TransferFeed* feed);
    const QString& selectedID() const { return m_selectedID; }
    void setSelectedID(const QString& id);
    bool hasActiveTransfers() const { return m_inputs.hasActiveTransfers; }
    void setHasActiveTransfers(bool active);
    // The count is stored as qsizetype but enters only through the int setter, so the cast loses
    // nothing.
    int torrentCount() const { return int(m_inputs.torrentCount); }
    void setTorrentCount(int count);
    bool isReady() const { return m_inputs.isReady; }
    void setReady(bool ready);

    const MenuState& state() const { return m_state; }
    const QString& pauseTitle() const { return m_state.pauseTitle; }
    bool pauseEnabled() const { return m_state.pauseEnabled; }
    const QString& pauseAllTitle() const { return m_state.pauseAllTitle; }
    bool pauseAllEnabled() const { return m_state.pauseAllEnabled; }
    const QString& revealTitle() const { return m_state.revealTitle; }
    bool revealEnabled() const { return m_state.revealEnabled; }
    const QString& verifyTitle() const { return m_state.verifyTitle; }
    bool verifyEnabled() const { return m_state.verifyEnabled; }
    const QString& removeTitle() const { return m_state.removeTitle; }
    bool removeEnabled() const { return m_state.removeEnabled; }

signals:
    // Shared by all five inputs, so a handler cannot tell from it which one changed.
    void inputsChanged();
    // Shared by the ten read-only properties: one differing title or flag notifies them all.
    void stateChanged();

private:
    // Must follow a write to m_inputs; without it m_state and the bindings keep their old values.
    void update();
    void applyChange(const QStringList& changed, const QStringList& removed, bool orderChanged);
    // The selected transfer's running state from the feed.
    void readSelected();

    // Not owned. QPointer turns null when the feed is destroyed, which readSelected checks before
    // it looks up the id.
    QPointer<TransferFeed> m_feed;
    // Kept even when the feed has no such transfer, so a later change naming the id leads to a new
    // lookup.
    QString m_selectedID;
    // Must stay declared before m_state, whose initializer reads it: members are initialized in
    // declaration order.
    MenuInputs m_inputs;
    MenuState m_state;
};
