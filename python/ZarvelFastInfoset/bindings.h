// SPDX-License-Identifier: MIT
// What the generator reads to bind the Fast Infoset library.
#include <QtCore/qxmlstream.h>
#include <fastinfoset.h>
#include <fastinfosetstreamreader.h>
#include <fastinfosetstreamwriter.h>
