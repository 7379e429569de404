#pragma once
// A tap on the home's waybill search field, relayed from the field through the banner row to the home screen.
class TNHomeSearchViewDelegate
{
public:
    virtual ~TNHomeSearchViewDelegate() = default;
    virtual void didTouchUpSearchTextField() = 0;
};
