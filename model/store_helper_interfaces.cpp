/*
 * Defines the constructors and destructors of the abstract helper classes, the only bodies written
 * for them here. Each constructor passes its parent on to QObject, so a helper that has a parent
 * is deleted along with it. The destructors are defaulted here, outside the class definitions, and
 * so are compiled once.
 */
#include "model/store_helper_interfaces.h"

AbstractCompletionNotifier::AbstractCompletionNotifier(QObject* parent)
    : QObject(parent)
{
}

AbstractCompletionNotifier::~AbstractCompletionNotifier() = default;

AbstractSeedingGoals::AbstractSeedingGoals(QObject* parent)
    : QObject(parent)
{
}

AbstractSeedingGoals::~AbstractSeedingGoals() = default;

AbstractDownloadQueue::AbstractDownloadQueue(QObject* parent)
    : QObject(parent)
{
}

AbstractDownloadQueue::~AbstractDownloadQueue() = default;

AbstractStayAwake::AbstractStayAwake(QObject* parent)
    : QObject(parent)
{
}

AbstractStayAwake::~AbstractStayAwake() = default;

AbstractNetworkPreferences::AbstractNetworkPreferences(QObject* parent)
    : QObject(parent)
{
}

AbstractNetworkPreferences::~AbstractNetworkPreferences() = default;

AbstractAlternativeSpeeds::AbstractAlternativeSpeeds(QObject* parent)
    : QObject(parent)
{
}

AbstractAlternativeSpeeds::~AbstractAlternativeSpeeds() = default;
