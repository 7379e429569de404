#pragma once
// What the root of the line-search tab (tag 2) offers the tab switch. The tab shell creates that root by its class
// name ("TNLineSearchViewController") and hands it the parameters of toTab(2, ...) through this interface, so the
// screen's own subsystem implements it without the shell knowing the class.
#include <memory>

class TNLine;
class TNCargoType;

class TNLineSearchTab
{
public:
    virtual ~TNLineSearchTab() = default;
    // Searches that line at once.
    virtual void setLine(const std::shared_ptr<TNLine> &line) = 0;
    // Only shown in the cargo-type row.
    virtual void setCargoType(const std::shared_ptr<TNCargoType> &cargoType) = 0;
};
