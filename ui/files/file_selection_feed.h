#pragma once

#include "model/views/files/file_selection_model.h"
#include "model/transfer_feed.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Hands one transfer of the feed to a file selection model whenever a change names it. It takes the transfer straight from the store's list instead of the
// QVariantMap views get from transfer(id): for a transfer of many thousand files that map would be
// built and read back once a second, which cost tens of milliseconds on the main thread.
class FileSelectionFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TransferFeed* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString transferID READ transferID WRITE setTransferID NOTIFY transferIDChanged)
    Q_PROPERTY(FileSelectionModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    using QObject::QObject;

    TransferFeed* store() const { return m_store; }
    void setStore(TransferFeed* store);
    const QString& transferID() const { return m_transferID; }
    void setTransferID(const QString& id);
    FileSelectionModel* model() const { return m_model; }
    void setModel(FileSelectionModel* model);

signals:
    void storeChanged();
    void transferIDChanged();
    void modelChanged();

private:
    void refresh();
    void applyChange(const QStringList& changed, const QStringList& removed, bool orderChanged);

    QPointer<TransferFeed> m_store;
    QString m_transferID;
    QPointer<FileSelectionModel> m_model;
};
