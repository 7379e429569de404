/*
 * Only the constructor is defined here; every setting is a plain field with inline accessors.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

namespace tk {

CollectionViewFlowLayout::CollectionViewFlowLayout(QObject *parent) : QObject(parent) {}

} // namespace tk

#include "moc_CollectionViewFlowLayout.cpp"
