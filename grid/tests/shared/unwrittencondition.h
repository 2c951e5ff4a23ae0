// SPDX-License-Identifier: MIT
#ifndef UNWRITTENCONDITION_H
#define UNWRITTENCONDITION_H

#include <gridfiltercondition.h>

// A host's condition kind with no written form: it keeps the base's
// refusal to save or load.
class UnwrittenCondition : public GridFilterCondition
{
public:
    bool isTrue(const QModelIndex &) override { return true; }
    GridFilterCondition *clone() const override { return new UnwrittenCondition; }
    QString createPresentation() const override { return QStringLiteral("unwritten"); }
    int conditionCount() const override { return 1; }
};

#endif // UNWRITTENCONDITION_H
