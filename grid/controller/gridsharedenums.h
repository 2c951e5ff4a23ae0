#ifndef GRIDSHAREDENUMS_H
#define GRIDSHAREDENUMS_H

#include <zarvel.h>
#include <QtCore/qnamespace.h>

// The shared Zarvel enums the model controller needs. They belong in the base
// library's zarvel.h; this header carries them until that header has them and
// must then be reduced to the include above.
namespace Zarvel
{
enum SortOrder
{
    SortNone = 0,
    SortAscending = 1,
    SortDescending = 2
};

enum ItemPosition
{
    AtNone = 0,
    AtBeginning = 1,
    AtEnd = 2
};

enum EditStrategy
{
    OnFieldChange = 0,
    OnRowChange = 1
};

enum ItemDataRoleEx
{
    ComboBoxRole = 356,
    QueryIndexRole = 357
};
} // namespace Zarvel

#endif // GRIDSHAREDENUMS_H
