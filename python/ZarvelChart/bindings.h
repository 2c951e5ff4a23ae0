// SPDX-License-Identifier: MIT
// What the generator reads to bind the chart library.
#include <QtCore/qabstractitemmodel.h>
#include <QtGui/qevent.h>
#include <QtGui/qpainter.h>
#include <QtWidgets/qwidget.h>
#include <chartobject.h>
#include <chart.h>
#include <chartdata.h>
#include <chartview.h>
#include <chartseries.h>
#include <chartserieslabel.h>
#include <charttitle.h>
#include <chartlegend.h>
#include <chartmarker.h>
#include <chartmodelcontroller.h>
#include <chartaxis.h>
#include <chartseries2d.h>
#include <chartview2d.h>
#include <chartpointseries.h>
#include <chartlineseries.h>
#include <chartareaseries.h>
#include <chartbarseries.h>
#include <chartbubbleseries.h>
#include <chartopenhighlowcloseseries.h>
#include <chartpieseries.h>
#include <chartpyramidseries.h>
#include <chartpolarview.h>
#include <chartpolarseries.h>

