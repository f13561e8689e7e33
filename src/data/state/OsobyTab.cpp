/*
 * Reading never creates an entry; writing creates it on demand.
 */
#include "state/OsobyTab.h"

const WpisOsobyTab* OsobyTab::wpis(long numer) const
{
    const auto it = wpisy_.find(numer);
    return it == wpisy_.end() ? nullptr : &it->second;
}

WpisOsobyTab* OsobyTab::doZapisu(long numer)
{
    // operator[] inserts a missing entry, so the range is tested first.
    return wZakresie(numer) ? &wpisy_[numer] : nullptr;
}

OsobyTab& osobyTab()
{
    static OsobyTab tabela;
    return tabela;
}
