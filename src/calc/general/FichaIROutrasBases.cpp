/*
 * Decides which rows of an employee's IR sheet count as other bases beside the calculation being
 * shown, and adds them to the consult. AdicionaOutrasBasesIR walks the sheet in order and passes
 * each row through three filters: isMesmaCompetencia for the tax month, MesmoTipoDeCalculo for the
 * calculation itself, and MantemOutraBase for the kind. Rows that survive are labelled by
 * GetDescFolha and written with base, deductions and tax. The filters are pure functions of their
 * arguments; only the list of bases is changed.
 */
#include "calc/general/FichaIROutrasBases.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>

#include "platform/screens/paycontrols/TListaBasesConsultaBase.h"

namespace pm {
namespace {

using TipoCalc = TTipoCalculoRH;

// Membership test for the kind codes; the rules below rest on these explicit lists, so a new kind
// must be added to each list it belongs in.
bool Um(int tipo, std::initializer_list<int> tipos) { return std::find(tipos.begin(), tipos.end(), tipo) != tipos.end(); }

// Turns YYYYMM into MM/YYYY: 202603 gives 202603 % 100 = 3 and 202603 / 100 = 2026, hence
// "03/2026". Zero or a negative value gives empty text.
std::string Ref(int ref) {
    if (ref <= 0) return {};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d/%04d", ref % 100, ref / 100);
    return buf;
}

constexpr int kOutrasBases = 23150, kIRRFNormal = 20000, kDescSimplificado = 220000, kDescSimplificado13 = 221000;

// The kinds the simplified discount of the 13th salary is weighed for.
bool TipoDescSimplificado13(int tipo) { return Um(tipo, {10, 11, 51, 101, 111, 9002, 9099, 9100, 9110}); }

}  // namespace

// The reference points to static storage, so it stays valid after the call. An unknown kind gets
// one shared empty string, not an error.
const std::string& NomeTipoIR(int tipo) {
    struct TNome {
        int tipo;
        std::string nome;
    };
    static const TNome kNomes[] = {
        {0, "Folha normal"},
        {1, "Folha complementar"},
        {2, "Adiantamento salarial"},
        {3, "Férias"},
        {10, "13º salário"},
        {11, "Complemento de 13º salário"},
        {50, "Folha avulsa"},
        {51, "Folha avulsa 13º salário"},
        {100, "Folha normal rescisão"},
        {101, "Folha normal rescisão 13º"},
        {110, "Folha complementar rescisão"},
        {111, "Folha complementar rescisão 13º"},
        {9000, "Folha normal (FF)"},
        {9001, "Folha normal rescisão (FF)"},
        {9002, "Folha normal rescisão 13º (FF)"},
        {9010, "Folha complementar (FF)"},
        {9011, "Folha complementar rescisão (FF)"},
        {9012, "Folha complementar rescisão 13º (FF)"},
        {9020, "Adiantamento salarial (FF)"},
        {9030, "Férias (FF)"},
        {9100, "13º salário (FF)"},
        {9110, "Complemento de 13º salário (FF)"},
        {9500, "Folha avulsa (FF)"},
    };
    static const std::string kNenhum;
    for (const TNome& n : kNomes)
        if (n.tipo == tipo) return n.nome;
    return kNenhum;
}

bool Tipo13SalarioIR(int tipo) { return Um(tipo, {10, 11, 51, 101, 111}); }

bool isMesmaCompetencia(const TFichaIRRF& linha, const TCalculoNaFichaIR& c) {
    // Without a payment date MesPagamento is 0, so only a row whose refIR is 0 can match here.
    if (c.MesPagamento() == linha.refIR) return true;
    // profit sharing is taxed by itself over the year of its payment
    return c.tipoFolha == TipoCalc::tcalcPLR && c.calcPLR == TTipoCalcFolhaAvulsaConsBase::tcfaPLR && !c.dataPagamento.IsEmpty() &&
           linha.refIR / 100 == c.dataPagamento.Year();
}

// The tests run from top to bottom and the first match decides. Each kind of calculation has its
// own key: some compare the payment date, others the competence or the IR month. True means the
// row will not be listed.
bool MesmoTipoDeCalculo(const TFichaIRRF& l, const TCalculoNaFichaIR& c) {
    const int mesPag = c.MesPagamento();
    const bool mesmaData = c.dataPagamento == l.data;
    // An RRA row is left out for every calculation but a complementary one, where the later tests
    // still decide.
    if (c.tipoFolha != TipoCalc::tcalcFolhaComplementar && l.rra) return true;
    if (c.tipoFolha == TipoCalc::tcalcAdiantaSalario && Um(l.tipo, {9020, 2}) && mesmaData) return true;
    // The 13th salary compares the payment month with the row's ref, while its complement, on the
    // next line, compares it with refIR.
    if (c.tipoFolha == TipoCalc::tcalc13Salario && Um(l.tipo, {9100, 9002, 9012, 10}) && mesPag == l.ref) return true;
    if (c.tipoFolha == TipoCalc::tcalcComplemento13 && Um(l.tipo, {9110, 11}) && mesPag == l.refIR) return true;
    if (c.tipoFolha == TipoCalc::tcalcPLR && Um(l.tipo, {9500, 50, 51}) && l.codTca == c.codTca && mesmaData) return true;
    if (c.tipoFolha == TipoCalc::tcalcFolhaComplementar && Um(l.tipo, {9010, 9011, 1, 110}) && l.ref == c.refFN && mesmaData)
        return true;
    // For these kinds the block always returns, so the later tests for a normal payroll see only
    // other kinds.
    if (c.tipoFolha == TipoCalc::tcalcFolhaNormal && Um(l.tipo, {9000, 9001, 0, 100, 9020, 2, 4})) {
        // With a termination in a later competence, the row of the payment month stays listed.
        // Payment in 202603 and termination in 202604: a row of ref 202603 returns false.
        if (c.demitidoNoMes && mesPag == l.ref && mesPag < c.refRescisao) return false;
        // an advance of a later competence, or paid after this payroll, is not among its bases
        if (Um(l.tipo, {2, 9020})) return l.ref > c.competencia || c.dataPagamento < l.data;
        return l.ref == c.competencia;
    }
    if (c.tipoFolha == TipoCalc::tcalcFolhaNormal && c.demitidoNoMes && Um(l.tipo, {9002, 101}) && mesPag == l.ref) return true;
    if (c.tipoFolha == TipoCalc::tcalcFolhaComplementar && c.demitidoNoMes && Um(l.tipo, {9012, 111}) && mesmaData) return true;
    // A complementary payroll paid after this normal one is left out; one paid on the same day or
    // earlier remains a candidate.
    if (c.tipoFolha == TipoCalc::tcalcFolhaNormal && l.tipo == 1 && c.dataPagamento < l.data) return true;
    // For tcalcTodos every row ends up true, so no other bases are listed.
    return c.tipoFolha == TipoCalc::tcalcTodos;
}

// Of the kinds from 9000 up only the named ones pass: 9020 and 9030, for example, are dropped. An
// advance of kind 2 is dropped when its base is zero.
bool MantemOutraBase(const TFichaIRRF& l, bool demitidoNoMes) {
    if (Tipo13SalarioIR(l.tipo) && !demitidoNoMes) return false;
    if (l.tipo >= 9000 && !Um(l.tipo, {9002, 9012, 9100, 9110, 9500, 9000, 9001, 9010})) return false;
    return !(l.tipo == 2 && l.baseIR.IsZero());
}

// The contract changes the wording of kinds 10 and 111 and adds a suffix to every known kind. Kind
// 1, ref 202603 and contract 7 give "Folha complementar: 03/2026 contrato: 7".
std::string GetDescFolha(int tipo, int ref, int codContrato) {
    const std::string r = Ref(ref);
    std::string d;
    switch (tipo) {
        case 0: d = "Folha normal"; break;
        case 1: d = "Folha complementar: " + r; break;
        case 2: d = "Adiantamento salarial"; break;
        case 3: d = "Férias"; break;
        case 10: d = codContrato != 0 ? "Folha normal 13º" : "13º salário"; break;
        case 11: d = "Complemento de 13º salário"; break;
        case 50: d = "Folha avulsa"; break;
        case 51: d = "Folha avulsa 13º"; break;
        case 100: d = "Folha normal rescisão"; break;
        case 101: d = "Folha normal rescisão 13º"; break;
        case 110: d = "Folha complementar rescisão: " + r; break;
        case 111: d = (codContrato != 0 ? "Folha complementar 13º: " : "Folha complementar rescisão 13º: ") + r; break;
        case 9000: d = "Folha normal (FF)"; break;
        case 9001: d = "Folha normal rescisão (FF)"; break;
        case 9002: d = "Folha normal rescisão 13º (FF)"; break;
        case 9010: d = "Folha complementar (FF): " + r; break;
        case 9011: d = "Folha complementar rescisão (FF): " + r; break;
        case 9012: d = "Folha complementar rescisão 13º (FF): " + r; break;
        case 9020: d = "Adiantamento salarial (FF)"; break;
        case 9030: d = "Férias (FF)"; break;
        case 9100: d = "13º salário (FF)"; break;
        case 9110: d = "Complemento de 13º salário (FF)"; break;
        case 9500: d = "Folha avulsa (FF)"; break;
        // Returns before the contract suffix, so an unknown kind stays empty even with a contract.
        default: return {};
    }
    if (codContrato != 0) d += " contrato: " + std::to_string(codContrato);
    return d;
}

bool AdicionaOutrasBasesIR(TListaBasesConsultaBase& bases, const std::vector<TFichaIRRF>& ficha,
                           const TCalculoNaFichaIR& c, const TDeducoesIR& d, bool paraNoPrimeiro) {
    // The heading is created with the first row that passes the filters, so a sheet without other
    // payments leaves no empty heading. The loop adds nothing else to bases while it holds this
    // pointer.
    TBaseConsultaBase* outras = nullptr;
    bool mostrouDS = false, mostrouDS13 = false;
    for (const TFichaIRRF& l : ficha) {
        if (!isMesmaCompetencia(l, c)) continue;
        // Placed after the month test, so false comes only when the sheet has a row of this IR
        // month, and before anything is added.
        if (paraNoPrimeiro) return false;
        if (MesmoTipoDeCalculo(l, c) || !MantemOutraBase(l, c.demitidoNoMes)) continue;
        if (outras == nullptr) {
            outras = &bases.Add(kOutrasBases, "IRRF", "OUTRAS BASES");
            outras->SetCabecalho();
        }
        const std::string tipo = GetDescFolha(l.tipo, l.ref, l.contrato);
        const std::string data = l.data.ToString();
        TVerbaConsultaBase& linha = outras->Add(0, tipo + " pagamento: " + data);
        linha.FValorVer = l.baseIR;
        // the row's text, not its date, tells a 13th salary
        const bool de13 = tipo.find("13") != std::string::npos;
        // The simplified discount must be strictly greater than the real deductions. With 600
        // against 300 + 250 it applies; against 300 + 300 the real ones are shown. A 13th salary
        // row is weighed against its own deductions and also needs parametroDSColaborador.
        const bool simplificado =
            (d.valorDescSimplificado > d.deducaoFolhaAnterior + d.deducaoFolha && !TipoDescSimplificado13(l.tipo)) ||
            (de13 && d.valorDescSimplificado > d.deducaoDecimoAnterior + d.deducaoDecimo && d.parametroDSColaborador);
        auto deducao = [&](std::string texto, Currency valor) {
            TVerbaConsultaBase& v = outras->Add(0, std::move(texto));
            v.FValorVer = valor;
            v.FProvDescVer = TVerbaProvDesc::vpdDesconto;
        };
        if (d.estrangeiro) {
            // taxed abroad without deductions: the base and the tax only
        } else if (simplificado) {
            if (TipoDescSimplificado13(l.tipo)) {
                // Shown once per call, and not at all when bases already has the line with this
                // identifier, so the same discount is not deducted twice.
                if (bases.GetItem_ID(kDescSimplificado13) == nullptr && !mostrouDS13) {
                    deducao(" Desconto Simplificado 13° " + data, d.valorDescSimplificado);
                    mostrouDS13 = true;
                }
            } else if (bases.GetItem_ID(kDescSimplificado) == nullptr && !mostrouDS && !de13) {
                deducao(" Desconto Simplificado  " + data, d.valorDescSimplificado);
                mostrouDS = true;
            }
        } else {
            // Zero amounts get no line.
            if (!l.valINSS.IsZero()) deducao(" INSS " + data, l.valINSS);
            if (!l.prevPriv.IsZero()) deducao(" Previdência privada " + data, l.prevPriv);
        }
        // The tax withheld is written for foreign residents too, as it stands outside the choice
        // of deductions.
        if (!l.valIR.IsZero()) {
            TVerbaConsultaBase& v = outras->Add(0, "Valor IRRF pago");
            v.FValorVer = l.valIR;
            v.FProvDescVer = TVerbaProvDesc::vpdOutrosProventos;
            v.FFontStylesVer = kNegritoItalico;
        }
    }
    // Done after the loop because it needs the complete total of the other bases. A normal total
    // of -100 and other bases of 150 give 50, so the flag is cleared; if the sum is negative, or
    // either base is absent, the flag stays as it was.
    TBaseConsultaBase* normal = bases.GetItem_ID(kIRRFNormal);
    if (normal != nullptr && outras != nullptr && normal->GetTotal() + outras->GetTotal() >= Currency())
        normal->FDeveZerarTot = false;
    return true;
}

}  // namespace pm
