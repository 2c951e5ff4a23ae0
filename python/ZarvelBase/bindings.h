// SPDX-License-Identifier: MIT
// What the generator reads to bind the base library.
#include <QtWidgets/qapplication.h>
#include <QtGui/qtextdocument.h>
#include <zarvel.h>
#include <commonstyle.h>
#include <windowtitlebar.h>
#include <segoemdl2font.h>
#include <fluenticons.h>
#include <fluenticonsbold.h>
#include <fluenticonsregular.h>
#include <styleoption.h>
#include <qstringsubset.h>
#include <ixmlstream.h>
#include <xmlstream.h>
#include <baseeventargs.h>
#include <abstractscrollarea.h>
#include <scrollwidgetbar.h>
#include <popupmenu.h>
#include <tooltip.h>
#include <materialwidget.h>
#include <colorbutton.h>
