#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// Keyboard and filter rules for the list selection, on the ids of the visible transfers in their
// shown order. An empty id means "nothing selected".

enum class MoveDirection { up, down, left, right };

// The id to select after an arrow key, or none when the key changes nothing (an empty list, left
// or right). With no visible selection both Up and Down select the first row; past either end the
// end row stays selected.
std::optional<QString> movedSelection(const QStringList& visibleIDs, const QString& selectedID,
                                      MoveDirection direction);

// The id the selection must become so that it is visible: `selectedID` itself when it is listed,
// else the first visible id, else empty.
QString keptSelection(const QStringList& visibleIDs, const QString& selectedID);
