/*
 * Replaces an unchosen Qt Quick Controls style with Fusion.
 */
#include "ui/style_choice.h"

#include <QQuickStyle>

void chooseQuickControlsStyle()
{
    // Even an empty value counts as set.
    if (qEnvironmentVariableIsSet("QT_QUICK_CONTROLS_STYLE"))
        return;
    const QString name = QQuickStyle::name();
    if (name.isEmpty() || name == QLatin1String("Basic"))
        QQuickStyle::setStyle(QStringLiteral("Fusion"));
}
