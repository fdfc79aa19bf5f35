/*
 * Builds a new numbered control error on every call, pairing each number with its runtime
 * description through com::controlError.
 */
#include "ControlErrors.h"

namespace controls {

com::Error ControlErrors::invalidArgument()
{
    // Raised by KeyedCollection for a number out of range or a key it does not hold.
    return com::controlError(5, QStringLiteral("Invalid procedure call or argument"));
}

com::Error ControlErrors::subscriptOutOfRange()
{
    return com::controlError(9, QStringLiteral("Subscript out of range"));
}

com::Error ControlErrors::invalidPropertyValue()
{
    return com::controlError(380, QStringLiteral("Invalid property value"));
}

com::Error ControlErrors::duplicateCollectionKey()
{
    // Raised by KeyedCollection::Add when the case-folded key is already held.
    return com::controlError(457, QStringLiteral("This key is already associated with an element of this collection"));
}

com::Error ControlErrors::indexOutOfBounds()
{
    // Raised by ColumnHeaders and ImageList for a number outside 1 to Count.
    return com::controlError(35600, QStringLiteral("Index out of bounds"));
}

com::Error ControlErrors::elementNotFound()
{
    return com::controlError(35601, QStringLiteral("Element not found"));
}

com::Error ControlErrors::keyNotUnique()
{
    // Raised by ImageList::Add for a key already in use.
    return com::controlError(35602, QStringLiteral("Key is not unique in collection"));
}

com::Error ControlErrors::controlDeleted()
{
    return com::controlError(35605, QStringLiteral("Control has been deleted"));
}

com::Error ControlErrors::imageListNotInitialized()
{
    return com::controlError(35613, QStringLiteral("ImageList must be initialized before it can be used"));
}

}  // namespace controls
