#include "gui/models/providers/tollprovidersmodel.h"

QString TollProvidersModel::providerName(uint provider)
{
    switch (provider) {
    case EZPass:
        return tr("E-ZPass");
    case IPass:
        return tr("I-PASS");
    case Bestpass:
        return tr("Bestpass");
    case Ktag:
        return tr("Ktag");
    case Expresstoll:
        return tr("Expresstoll");
    case PrePass:
        return tr("PrePass");
    default:
        return {};
    }
}

#include "moc_tollprovidersmodel.cpp"
