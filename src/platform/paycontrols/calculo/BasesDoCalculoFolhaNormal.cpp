#include "platform/paycontrols/calculo/BasesDoCalculoFolhaNormal.h"

#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"

namespace pm {
namespace {

Currency Quatro(Currency valor) { return valor.RoundTo(4, RoundingRule::HalfUp); }

}  // namespace

TBasesFolha BasesDoCalculoFolhaNormal(TCalculo_FolhaNormal& motor) {
    TBasesFolha b;
    if (motor.Eof() || motor.GetVerbasCalc().Count() == 0) return b;
    const TValoresMesCalc& v = motor.GetIntCalc();
    const bool demitidoNoMes = motor.DemitidoNoMes() || motor.RescisaoNoMes();
    b.FSalarioBase = Quatro(motor.GetSalBaseDia());
    if (!v.FBINSSNMVNovo.IsZero()) b.FBaseINSSN = Quatro(v.FBINSSNMVNovo);
    else if (!v.GetBaseMV().IsZero()) b.FBaseINSSN = Quatro(v.GetBaseINSS() + v.GetBaseMV());
    else b.FBaseINSSN = Quatro(v.GetBaseINSS());
    b.FValorINSSN = Quatro(v.GetValorINSS());
    const bool tem13 = demitidoNoMes || motor.GetContrato().GetContratoVerdeAmarelo();
    if (tem13) {
        b.FBaseINSS13 = Quatro(v.FBINSS13MVNovo.IsZero() ? v.GetBaseINSS13() : v.FBINSS13MVNovo);
        b.FValorINSS13 = v.GetValorINSS13().Sign() > 0 ? Quatro(v.GetValorINSS13()) : Currency();
        b.FBaseIR13 = Quatro(v.GetBaseIR13());
        b.FValorIR13 = Quatro(v.GetValorIR13());
    }
    b.FBaseFGTS13 = Quatro(v.GetBaseFGTS13());
    b.FValorFGTS13 = Quatro(v.GetValorFGTS13());
    b.FBaseFGTSN = Quatro(v.GetBaseFGTS());
    b.FValorFGTSN = Quatro(v.GetValorFGTS());
    b.FBaseFGTSFer = Quatro(v.GetBaseFGTSFer());
    b.FValorFGTSFer = Quatro(v.GetValorFGTSFer());
    b.FBaseIRN = Quatro(v.GetBaseIR());
    b.FValorIRN = Quatro(v.GetValorIR());
    b.FBaseIRFer = Quatro(v.GetBaseIRFer());
    b.FValorIRFer = Quatro(v.GetValorIRFer());
    b.FBaseSalFam = Quatro(v.GetBaseSalFam());
    b.FValorSalFam = Quatro(v.GetValorSalFam());
    b.FBaseRais = Quatro(v.GetBaseRais());
    b.FValorDepN = Quatro(v.GetDepIrCalcN());
    if (demitidoNoMes) {
        b.FValorDepFer = Quatro(v.GetDepIrCalcFe());
        b.FValorDep13 = Quatro(v.GetDepIrCalc13());
    }
    b.FBaseIRBruta = Quatro(v.FRDadosIRDetalhado.baseBruta);
    b.FValorIRBruto = Quatro(v.FRDadosIRDetalhado.valorBruto);
    b.FReducaoIR = Quatro(v.FRDadosIRDetalhado.reducao);
    b.FBaseIR13Bruta = Quatro(v.FRDadosIR13Detalhado.baseBruta);
    b.FValorIR13Bruto = Quatro(v.FRDadosIR13Detalhado.valorBruto);
    b.FReducaoIR13 = Quatro(v.FRDadosIR13Detalhado.reducao);
    const TContabilizacaoMGR& contab = motor.GetContabilizacao();
    b.FDebito = contab.FValor_Debito;
    b.FCredito = contab.FValor_Credito;
    return b;
}

}  // namespace pm
