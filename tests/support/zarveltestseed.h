// SPDX-License-Identifier: MIT
// The seed of a seeded random test: a fresh one each run, so that runs over
// time try many sequences, or a fixed fallback where a test checks the same
// sequence every run; ZARVEL_SEED replays a failing one. Printed either way,
// since a failure is only worth something if it can be repeated.
#ifndef ZARVELTESTSEED_H
#define ZARVELTESTSEED_H

#include <QtCore/qglobal.h>
#include <QtCore/qrandom.h>

inline quint32 zarvelTestSeed(quint32 fallback)
{
    bool given = false;
    const quint32 seed = qEnvironmentVariable("ZARVEL_SEED").toUInt(&given);
    const quint32 used = given ? seed : fallback;
    qInfo("seed %u (set ZARVEL_SEED to repeat or try another)", used);
    return used;
}

inline quint32 zarvelTestSeed()
{
    return zarvelTestSeed(QRandomGenerator::global()->generate());
}

#endif // ZARVELTESTSEED_H
