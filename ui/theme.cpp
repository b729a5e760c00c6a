/*
 * Derives the views' colours and font settings from the application's palette and font. The
 * constructor reads both once, then an event filter on the application reads them again when
 * either changes. Each read replaces its whole group of members before emitting its signal, so
 * listeners don't see old and new values mixed.
 */
#include "ui/theme.h"

#include "ui/color_mix.h"
#include "ui/theme_fonts.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

Theme::Theme(QObject* parent)
    : QObject(parent)
{
    readPalette();
    readFont();
    // Without an application object there is nothing to watch, and the first values stay.
    if (qApp)
        qApp->installEventFilter(this);
}

bool Theme::eventFilter(QObject* watched, QEvent* event)
{
    // A filter on the application object sees events for other objects too.
    if (watched == qApp) {
        if (event->type() == QEvent::ApplicationPaletteChange)
            readPalette();
        else if (event->type() == QEvent::ApplicationFontChange)
            readFont();
    }
    // The change events are only observed here, not consumed.
    return QObject::eventFilter(watched, event);
}

void Theme::readPalette()
{
    const QPalette palette = QGuiApplication::palette();
    const QColor window = palette.color(QPalette::Active, QPalette::Window);
    m_accent = palette.color(QPalette::Active, QPalette::Highlight);
    m_primary = palette.color(QPalette::Active, QPalette::WindowText);
    m_secondary = QColor::fromRgba(mixColors(m_primary.rgba(), window.rgba(), 0.7));
    m_control = QColor::fromRgba(mixColors(m_primary.rgba(), window.rgba(), 0.55));
    m_placeholder = QColor::fromRgba(mixColors(palette.color(QPalette::Active, QPalette::Text).rgba(),
                                               palette.color(QPalette::Active, QPalette::Base).rgba(), 0.5));
    m_disabled = QColor::fromRgba(mixColors(m_primary.rgba(), window.rgba(), 0.35));
    m_onAccent = palette.color(QPalette::Active, QPalette::HighlightedText);
    // Uses m_onAccent, so that has to be read first.
    m_accentFill = QColor::fromRgba(readableFill(m_accent.rgba(), m_onAccent.rgba(), 4.5));
    // 5:1 aimed at, so that small antialiased text still reaches 4.5:1 on screen.
    m_accentText = QColor::fromRgba(readableFill(m_accent.rgba(), window.rgba(), 5.0));
    // A window of #303030 has a lightness of about 0.19 and counts as dark; teal() then returns
    // 0x4fd1c5.
    m_isDark = window.lightnessF() < 0.5;
    m_toolTipBase = palette.color(QPalette::Active, QPalette::ToolTipBase);
    m_toolTipText = palette.color(QPalette::Active, QPalette::ToolTipText);
    emit paletteChanged();
}

void Theme::readFont()
{
    const QFont font = QGuiApplication::font();
    m_fontScale = fontScaleFor(font);
    m_numericFamily = numericFamilyFor(font);
    emit fontChanged();
}

// QColor ignores the alpha byte of such a value, so these colours are opaque.
QColor Theme::teal() const { return QColor(m_isDark ? 0x4fd1c5 : 0x0b7a72); }
QColor Theme::orange() const { return QColor(m_isDark ? 0xf5a34a : 0xb35900); }
QColor Theme::red() const { return QColor(m_isDark ? 0xff7b7b : 0xc01c28); }
QColor Theme::blue() const { return QColor(m_isDark ? 0x78aeed : 0x1c6bc4); }

QVariantMap Theme::roles() const
{
    // A snapshot: the map has to be fetched again after paletteChanged.
    return {{QStringLiteral("accent"), m_accent},   {QStringLiteral("primary"), m_primary},
            {QStringLiteral("secondary"), m_secondary}, {QStringLiteral("teal"), teal()},
            {QStringLiteral("orange"), orange()},   {QStringLiteral("red"), red()},
            {QStringLiteral("blue"), blue()}};
}
