#pragma once

#include <com/Error.h>

#include <QString>

namespace controlstest {

struct Raised {
    int number = 0;  // 0: nothing was raised
    QString description;
};

// What a call raised, so a table of cases can compare numbers and texts.
template <class F>
Raised raisedBy(F&& call)
{
    try {
        call();
    } catch (const com::Error& e) {
        return {e.number(), e.description()};
    }
    return {};
}

}  // namespace controlstest
