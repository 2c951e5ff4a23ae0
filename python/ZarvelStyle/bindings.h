// SPDX-License-Identifier: MIT
// What the generator reads to bind the style library.
#include <QtGui/qicon.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpalette.h>
#include <QtWidgets/qapplication.h>
#include <QtWidgets/qstyleoption.h>
#include <zarvel.h>
#include <commonstyle.h>
#include <styleglobal.h>
#include <officestyle.h>
#include <office2013style.h>
#include <office2016style.h>
#include <adobephotoshopstyle.h>
#include <visualstudio2019style.h>
#include <kxstyle.h>
#include <kxstyleicons.h>
#include <windowsuistyle.h>
#include <microsoft365style.h>
#include <fluentcolorizedstyle.h>
