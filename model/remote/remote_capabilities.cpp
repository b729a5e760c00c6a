#include "model/remote/remote_capabilities.h"

RemoteCapabilities remoteCapabilitiesFrom(const QJsonObject& sessionArguments)
{
    RemoteCapabilities capabilities;
    capabilities.version = sessionArguments.value(QLatin1String("version")).toString();
    capabilities.rpcVersion = sessionArguments.value(QLatin1String("rpc-version")).toInt();
    capabilities.downloadDirectory = sessionArguments.value(QLatin1String("download-dir")).toString();
    capabilities.kelvor = capabilities.version.contains(QLatin1String("(Kelvor "));
    capabilities.tableFormat = capabilities.rpcVersion >= 16;
    capabilities.freeSpace = capabilities.rpcVersion >= 15;
    // A Kelvor server keeps labels (its category and tags) from rpc-version 18 on, one that
    // reported 17 kept none; a Transmission daemon has them from rpc-version 16 on.
    capabilities.labels = capabilities.rpcVersion >= (capabilities.kelvor ? 18 : 16);
    // Transmission learnt sequential downloads with rpc-version 18; Kelvor has always had them.
    capabilities.sequentialDownload = capabilities.kelvor || capabilities.rpcVersion >= 18;
    return capabilities;
}
