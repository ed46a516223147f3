#pragma once
#include "platform/dao/TDAOFactory.h"
#include "records/TFiltroFicha.h"

namespace pm {

// The statements of the sheets of the self-employed over KPXF_SP_CONS_IR_TERCEIROS (the services
// the self-employed calculation stored and the rows kept by hand), each with its values bound: the
// income-tax sheet reads the references of payment, the INSS sheet those of the services. The
// screen runs them in its read, with the user's companies in view.
class TConsultaFichaTerceiros {
public:
    explicit TConsultaFichaTerceiros(bool impostoRenda) : FImpostoRenda(impostoRenda) {}

    // The companies of the range; a contributor is looked for only within a company.
    SqlCommand Empresas(const TFiltroFicha& filtro) const;
    // The procedure's columns and no row (of company 0, which none has).
    SqlCommand Vazia() const;
    // The company's contributors of the range (the fixed one alone when set).
    SqlCommand Terceiros(const TFiltroFicha& filtro, int empresa) const;
    // The contributor's references of the range.
    SqlCommand Referencias(const TFiltroFicha& filtro, int empresa, int terceiro) const;
    // The company's totals over the range.
    SqlCommand TotaisEmpresa(const TFiltroFicha& filtro, int empresa) const;
    // The contributor's totals: per reference of payment for income tax, over the range for INSS.
    SqlCommand TotaisTerceiro(const TFiltroFicha& filtro, int empresa, int terceiro) const;
    // The contributor's services of a reference.
    SqlCommand Servicos(int empresa, int terceiro, int referencia) const;

private:
    // The procedure over the company and contributor (0: any) and a range of references, its
    // arguments appended to `params`.
    std::string Fonte(int empresa, int terceiro, int inicial, int final, DbParams& params) const;

    const bool FImpostoRenda;
};

}  // namespace pm
