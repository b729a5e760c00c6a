#pragma once

#include "model/views/files/file_selection_model.h"
#include "model/transfer_store.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Hands one transfer of the store's latest snapshot to a file selection model whenever the store
// publishes new transfers. It takes the transfer straight from the store's list instead of the
// QVariantMap views get from transfer(id): for a transfer of many thousand files that map would be
// built and read back once a second, which cost tens of milliseconds on the main thread.
class FileSelectionFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TransferStore* store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(QString transferID READ transferID WRITE setTransferID NOTIFY transferIDChanged)
    Q_PROPERTY(FileSelectionModel* model READ model WRITE setModel NOTIFY modelChanged)

public:
    using QObject::QObject;

    TransferStore* store() const { return m_store; }
    void setStore(TransferStore* store);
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

    QPointer<TransferStore> m_store;
    QString m_transferID;
    QPointer<FileSelectionModel> m_model;
};
