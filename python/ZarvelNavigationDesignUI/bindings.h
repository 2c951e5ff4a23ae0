// SPDX-License-Identifier: MIT
// What the generator reads to bind the navigation library.
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qmainwindow.h>
#include <QtWidgets/qmenubar.h>
#include <QtWidgets/qstatusbar.h>
#include <zarvel.h>
#include <segoemdl2font.h>
#include <windowscolor.h>
#include <windowtitlebar.h>
#include <materialwidget.h>
#include <navigationglobal.h>
#include <navigationmaterialwidget.h>
#include <navigationbutton.h>
#include <navigationpane.h>
#include <navigationtoolbutton.h>
#include <navigationbar.h>
#include <navigationmenu.h>
#include <navigationsidepane.h>
#include <navigationbackstagemenu.h>
#include <navigationframe.h>
#include <navigationview.h>
#include <navigationedgeframe.h>
#include <navigationmainwindow.h>
