// SPDX-License-Identifier: MIT
#ifndef ATTRIBUTEVERIFIER_P_H
#define ATTRIBUTEVERIFIER_P_H

#include <QtCore/qlist.h>
#include <zarvelfastinfoset_global.h>

// Finds an attribute that occurs twice in one element without allocating per
// attribute: entries come from a reused pool and carry the element's stamp.
class ZARVEL_FASTINFOSET_EXPORT AttributeVerifier
{
public:
    struct Entry
    {
        int iteration = 0;
        int value = 0;
        Entry *hashNext = nullptr;
        Entry *poolNext = nullptr;
    };

    AttributeVerifier();
    ~AttributeVerifier();
    AttributeVerifier(const AttributeVerifier &) = delete;
    AttributeVerifier &operator=(const AttributeVerifier &) = delete;

    bool next();
    void check(int index, int value);
    void reset();
    void clear(bool destroying);
    void increase(int n);
    int getMapSize() const { return 256; }
    int iteration() const { return m_iteration; }

private:
    int bucketOf(int value) const;
    void grow();

    int m_iteration = 0;
    // Checks made for the current element.
    int m_count = 0;
    bool m_byValue = false;
    QList<Entry *> m_map;
    Entry *m_poolHead = nullptr;
    Entry *m_poolCursor = nullptr;
    Entry *m_poolTail = nullptr;
};

#endif // ATTRIBUTEVERIFIER_P_H
