// The style of the menus: the actions they share with the toolbar carry the
// toolbar's icons, which the menus neither show nor make room for, so that
// a menu is laid out and drawn as if none of its items had an icon.
#pragma once

#include <QProxyStyle>

namespace logikon {

class MenuWithoutIconsStyle : public QProxyStyle {
public:
    MenuWithoutIconsStyle();

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};

}  // namespace logikon
