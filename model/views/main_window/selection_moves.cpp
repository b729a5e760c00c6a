/*
 * Works out which listed id to select from the current one, and leaves it to the caller to apply
 * the result.
 */
#include "model/views/main_window/selection_moves.h"

std::optional<QString> movedSelection(const QStringList& visibleIDs, const QString& selectedID,
                                      MoveDirection direction)
{
    if (visibleIDs.isEmpty() || direction == MoveDirection::left || direction == MoveDirection::right)
        return std::nullopt;
    // -1 stands for no selection as well as for an id that is not listed; next then stays 0.
    const qsizetype at = selectedID.isEmpty() ? -1 : visibleIDs.indexOf(selectedID);
    const qsizetype last = visibleIDs.size() - 1;
    qsizetype next = 0;
    // Clamps at both ends: with three rows, Down from row 2 stays at 2.
    if (at >= 0)
        next = direction == MoveDirection::up ? qMax<qsizetype>(at - 1, 0) : qMin(at + 1, last);
    return visibleIDs.at(next);
}

QString keptSelection(const QStringList& visibleIDs, const QString& selectedID)
{
    if (!selectedID.isEmpty() && visibleIDs.contains(selectedID))
        return selectedID;
    return visibleIDs.isEmpty() ? QString() : visibleIDs.first();
}
