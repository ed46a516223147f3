#include "platform/paycontrols/forms/TfrPadraoCalculo_Individual.h"

#include "platform/paycontrols/forms/TStringGrid_Calculo.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TPageControl.h"
#include "platform/ui/TPanel.h"
#include "platform/ui/TTabSheet.h"

namespace pm {
namespace {

std::string Texto(const Currency& valor) { return valor.ToString(2); }

}  // namespace

TfrPadraoCalculo_Individual::TfrPadraoCalculo_Individual(TComponent* owner) : TfrPadraoCalc_Individual(owner) {
    tsBases = AddTab("tsBases", "Bases");
    // A row per base: its value beside it, so the tab stays short and the verbas keep the room.
    pnSalarioBase = Valor(tsBases, "pnSalarioBase", "Salário base e base RAIS:");
    pnBaseRais = Valor(tsBases, "pnBaseRais", "");
    pnBaseINSSN = Valor(tsBases, "pnBaseINSSN", "INSS (base e valor):");
    pnValorINSSN = Valor(tsBases, "pnValorINSSN", "");
    pnBaseINSS13 = Valor(tsBases, "pnBaseINSS13", "INSS 13º (base e valor):");
    pnValorINSS13 = Valor(tsBases, "pnValorINSS13", "");
    pnBaseFGTSN = Valor(tsBases, "pnBaseFGTSN", "FGTS (base e valor):");
    pnValorFGTSN = Valor(tsBases, "pnValorFGTSN", "");
    pnBaseIRN = Valor(tsBases, "pnBaseIRN", "IRRF (base e valor):");
    pnValorIRN = Valor(tsBases, "pnValorIRN", "");
    pnBaseIR13 = Valor(tsBases, "pnBaseIR13", "IRRF 13º (base e valor):");
    pnValorIR13 = Valor(tsBases, "pnValorIR13", "");
    pnValorDepN = Valor(tsBases, "pnValorDepN", "Dependentes IRRF e salário-família:");
    pnValorSalFam = Valor(tsBases, "pnValorSalFam", "");
    pnDebito = Valor(tsBases, "pnDebito", "Contabilização (débito e crédito):");
    pnCredito = Valor(tsBases, "pnCredito", "");
    pnTotalProventos = Valor(tsBases, "pnTotalProventos", "Proventos e descontos:");
    pnTotalDescontos = Valor(tsBases, "pnTotalDescontos", "");
    pnLiquido = Valor(tsBases, "pnLiquido", "Líquido:");
    for (TPanel* total : {pnTotalProventos, pnTotalDescontos, pnLiquido}) total->SetFontBold(true);
}

TTabSheet* TfrPadraoCalculo_Individual::AddTab(std::string_view nome, std::string caption) {
    TTabSheet* aba = Add<TTabSheet>(nome, pcCalculo);
    aba->SetCaption(std::move(caption));
    return aba;
}

TPanel* TfrPadraoCalculo_Individual::Valor(TTabSheet* aba, std::string_view nome, std::string legenda, std::string inicial) {
    // A value without a caption of its own shows beside the one before it.
    if (!legenda.empty()) Add<TLabel>("lb" + std::string(nome.substr(2)), aba)->SetCaption(std::move(legenda));
    TPanel* panel = Add<TPanel>(nome, aba);
    // Amounts line up on the right.
    if (inicial == "0,00") panel->SetAlignment(TAlignment::taRightJustify);
    panel->SetCaption(std::move(inicial));
    return panel;
}

void TfrPadraoCalculo_Individual::CarregaBases() {
    const TBasesFolha& b = FBasesFolha;
    const std::pair<TPanel*, Currency> valores[] = {
        {pnSalarioBase, b.FSalarioBase}, {pnBaseINSSN, b.FBaseINSSN},   {pnValorINSSN, b.FValorINSSN},
        {pnBaseINSS13, b.FBaseINSS13},   {pnValorINSS13, b.FValorINSS13}, {pnBaseFGTSN, b.FBaseFGTSN},
        {pnValorFGTSN, b.FValorFGTSN},   {pnBaseIRN, b.FBaseIRN},       {pnValorIRN, b.FValorIRN},
        {pnBaseIR13, b.FBaseIR13},       {pnValorIR13, b.FValorIR13},   {pnValorDepN, b.FValorDepN},
        {pnValorSalFam, b.FValorSalFam}, {pnBaseRais, b.FBaseRais},     {pnDebito, b.FDebito},
        {pnCredito, b.FCredito},
    };
    for (const auto& [panel, valor] : valores) panel->SetCaption(Texto(valor));
    Currency proventos, descontos;
    const TVerbasCalc verbas = VerbasDoCalculo();
    for (const TVerbaCalc& v : verbas.Itens()) {
        if (v.tipo == TTipoCodVerba::Provento) proventos += v.valor;
        if (v.tipo == TTipoCodVerba::Desconto) descontos += v.valor;
    }
    pnTotalProventos->SetCaption(Texto(proventos));
    pnTotalDescontos->SetCaption(Texto(descontos));
    pnLiquido->SetCaption(Texto(proventos - descontos));
}

void TfrPadraoCalculo_Individual::ZeraBases() {
    FBasesFolha.ZeraBasesFolha();
    for (int i = 0; i < tsBases->ControlCount(); ++i)
        if (auto* panel = dynamic_cast<TPanel*>(tsBases->Controls(i))) panel->SetCaption("0,00");
}

}  // namespace pm
