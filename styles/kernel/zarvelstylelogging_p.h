#ifndef ZARVELSTYLELOGGING_P_H
#define ZARVELSTYLELOGGING_P_H

#include <QtCore/qloggingcategory.h>

// The style library's one logging category.
Q_DECLARE_LOGGING_CATEGORY(lcZarvelStyle)

#endif
