// SPDX-License-Identifier: MIT
#ifndef TESTS_RIBBONSTANDINS_H
#define TESTS_RIBBONSTANDINS_H

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QWidget>

// Stand-ins for the ribbon's classes, for the tests only: the style knows
// them by class name, so these empty classes are enough.
class RibbonBar : public QWidget
{
    Q_OBJECT
};

class RibbonTabBar : public QWidget
{
    Q_OBJECT
};

class RibbonButton : public QToolButton
{
    Q_OBJECT
};

class RibbonGroup : public QWidget
{
    Q_OBJECT
};

class RibbonGallery : public QWidget
{
    Q_OBJECT
};

class RibbonSearchBar : public QLineEdit
{
    Q_OBJECT
};

class RibbonSystemButton : public QToolButton
{
    Q_OBJECT
};

class RibbonSystemMenu : public QWidget
{
    Q_OBJECT
};

class RibbonPageSystemPopup : public QWidget
{
    Q_OBJECT
};

class OfficePopupMenu : public QWidget
{
    Q_OBJECT
};

#endif // TESTS_RIBBONSTANDINS_H
