/*
 * Compares TorrentStore and RecordingStore through their static Qt meta-objects, so neither class
 * is instantiated. Each property and public method becomes one line of text with its types, and
 * the two sorted lists have to be equal. A difference in type, writability, notify signal or
 * signature therefore shows up as a differing line in the failure message.
 */
#include "model/store/torrent_store.h"
#include "tests/ui/support/recording_store.h"

#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>

#include <gtest/gtest.h>

namespace {

QString describe(const QMetaProperty& property)
{
    return QStringLiteral("%1 %2 %3 %4")
        .arg(QString::fromLatin1(property.typeName()), QString::fromLatin1(property.name()),
             property.isWritable() ? QStringLiteral("writable") : QStringLiteral("read-only"),
             property.hasNotifySignal() ? QString::fromLatin1(property.notifySignal().methodSignature())
                                        : QStringLiteral("constant"));
}

QString describe(const QMetaMethod& method)
{
    // Indexed by QMetaMethod::MethodType, so the order has to stay that of the Qt enum.
    static const char* kinds[] = {"method", "signal", "slot", "constructor"};
    return QStringLiteral("%1 %2 %3")
        .arg(QString::fromLatin1(kinds[method.methodType()]), QString::fromLatin1(method.typeName()),
             QString::fromLatin1(method.methodSignature()));
}

QStringList members(const QMetaObject& meta)
{
    QStringList list;
    // Starting at the offset leaves out what the base classes declare, such as QObject's
    // objectName.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        list.append(describe(meta.property(i)));
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.access() == QMetaMethod::Public)
            list.append(describe(method));
    }
    // Sorted, so the order of declaration in the two classes does not matter.
    list.sort();
    return list;
}

}   // namespace

// The views are tested against RecordingStore; this keeps it a faithful stand-in: every property,
// signal and invokable of TorrentStore, with the same types, is there, and nothing else but the
// helpers named "test…".
TEST(StoreContractTest, recordingStoreOffersExactlyTheStoresMembers)
{
    const QStringList store = members(TorrentStore::staticMetaObject);
    QStringList standIn;
    for (const QString& member : members(RecordingStore::staticMetaObject)) {
        // The leading space ties the match to the start of a name: "method void testReset()" is
        // dropped, while a name with "test" further inside is kept.
        if (!member.contains(QStringLiteral(" test")) && !member.contains(QStringLiteral("testCallsChanged")))
            standIn.append(member);
    }
    EXPECT_EQ(standIn, store) << "store:\n  " << store.join("\n  ").toStdString()
                              << "\nstand-in:\n  " << standIn.join("\n  ").toStdString();
    // Two empty lists would be equal as well; this makes sure that there was something to compare.
    EXPECT_GT(store.size(), 40);
}
