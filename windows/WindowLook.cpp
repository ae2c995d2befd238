// SPDX-FileCopyrightText: 2026 The Zandel-Programm authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "WindowLook.h"

#include <QDirIterator>
#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include "TitleBar.h"
#include "VirtualKey.h"
#include "WindowActivation.h"
#include "WindowFrame.h"
#include "WindowPlacement.h"

namespace WindowLook {

void setUpWindow(QWidget *window, const QString &caption, int widthTwips, int heightTwips,
                 const QColor &background)
{
    // CustomizeWindowHint drops the default decorations, so only the title, system menu and close
    // button named here are shown.
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window->setWindowTitle(caption);
    window->setWindowIcon(applicationIcon());
    // Both sizes go from twips to pixels, so the layout's twip figures set the client area and the
    // person cannot resize it.
    window->setFixedSize(MainWindowFigures::pixels(widthTwips), MainWindowFigures::pixels(heightTwips));
    fillBackground(window, background);
    WindowFrame::fix(window);
    // Where the window manager's frame will not do, the window is made frameless and draws its own
    // title bar as a child.
    if (WindowFrame::needsOwnTitleBar()) {
        WindowFrame::makeFrameless(window);
        new TitleBar(window);
    }
    // Centred as it is first shown, when the frame around it is known.
    new WindowPlacement(window);
}

QIcon applicationIcon()
{
    QIcon icon;
    // Every file in the resource folder is added as one more size of the same icon, and Qt picks
    // the size that fits; an empty folder gives a null icon.
    QDirIterator sizes(QStringLiteral(":/icons"));
    while (sizes.hasNext()) {
        icon.addFile(sizes.next());
    }
    return icon;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, const QRect &geometry,
                        Qt::FocusPolicy focus)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(geometry);
    button->setFont(arial(12));
    button->setFocusPolicy(focus);
    // Without this, a focused button would become the default and take the Enter key.
    button->setAutoDefault(false);
    return button;
}

QFont arial(qreal points)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

void activate(QWidget *window)
{
    // The lambda tells the activation code which key events are the trial's: the arrows and the
    // keypad's digits in number mode.
    WindowActivation::activate(
        window, [](const QKeyEvent &key) { return VirtualKey::answersArrow(key.key(), key.modifiers()); });
}

void back(QWidget *window, QWidget *mainWindow)
{
    window->hide();
    activate(mainWindow);
}

void fillBackground(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without this, a child widget leaves the palette's Window colour unpainted and shows its
    // parent through.
    widget->setAutoFillBackground(true);
}

} // namespace WindowLook
