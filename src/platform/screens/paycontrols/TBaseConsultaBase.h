#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "platform/screens/paycontrols/TVerbaConsultaBase.h"

namespace pm {

// One base line of a bases consult: a caption ("INSS", "IRRF", "TOTAL"), a description and the
// verba lines that make it up. A total line carries its list's total in FValor.
class TBaseConsultaBase {
public:
    TBaseConsultaBase(int id, std::string caption, std::string descricao)
        : FID(id), FCaption(std::move(caption)), FDescricao(std::move(descricao)) {}

    int FID;
    std::string FCaption;
    std::string FDescricao;
    int32_t FFontColor = -1;  // 0xRRGGBB; -1 the list's own
    TEstiloFonteBase FFontStyle;
    int32_t FBrushColor = -1;
    std::string FValor;
    Currency FPercBase;
    // The total is shown as zero (a base that the calculation did not use).
    bool FDeveZerarTot = false;

    // The look of a header line (blue, bold, on the selection colour lightened 95 %) and of a total
    // line (red, bold, lightened 85 %, caption "TOTAL", the list's total in FValor).
    void SetCabecalho();
    void SetTotal(std::string descricao, std::string valor);

    // A new verba line at the end.
    TVerbaConsultaBase& Add();
    // The verba line of the code, created at the end when absent: repeated verbas of one code
    // accumulate on it.
    TVerbaConsultaBase& Add(int codVer);
    // A new verba line of that code and description.
    TVerbaConsultaBase& Add(int codVer, std::string descricao);

    // Earnings less deductions of the verba lines.
    Currency GetTotal() const;
    const std::deque<TVerbaConsultaBase>& Verbas() const { return verbas_; }

private:
    std::deque<TVerbaConsultaBase> verbas_;
};

}  // namespace pm
