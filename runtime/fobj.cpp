#include "runtime/fobj.h"

std::array<FieldObject, kFobjCount> fobj_table;

void fobj_reset_all() {
    for (int i = 0; i < kFobjCount; ++i) {
        fobj_table[i] = FieldObject{};
        fobj_table[i].slot = i;
    }
}

int fobj_count() {
    int n = 0;
    for (const FieldObject& o : fobj_table) n += o.used ? 1 : 0;
    return n;
}
