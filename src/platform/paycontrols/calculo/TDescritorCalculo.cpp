/*
 * Holds the table that describes each kind of payroll calculation: its screens, tables, message
 * texts, batch settings and the functions that create and drive its engine. Descritores fills six
 * fixed slots, AcrescentaPorRegistro appends four more kinds, and DescritoresCalculo keeps the
 * result for the life of the program. The lookup functions search that list in order by class,
 * number or per-employee screen and throw when nothing matches. The self-employed calculation has
 * a descriptor of its own outside the list. Screens can thus work through TCalculo and a
 * descriptor without naming the concrete engine.
 */
#include "platform/paycontrols/calculo/TDescritorCalculo.h"

#include <string>

#include "platform/core/Error.h"
#include "platform/paycontrols/calculo/CalculoGravado13Salario.h"
#include "platform/paycontrols/calculo/CalculoGravadoAdiantamentoSalarial.h"
#include "platform/paycontrols/calculo/CalculoGravadoFolhaNormal.h"
#include "platform/paycontrols/autonomo/TCalculo_Autonomo.h"
#include "platform/paycontrols/calculo/TCalculo_13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Ad13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_AdiantamentoSalario.h"
#include "platform/paycontrols/calculo/TCalculo_Complemento13Salario.h"
#include "platform/paycontrols/calculo/TCalculo_Ferias.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaAvulsa.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaComplementarAgrupado.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal.h"
#include "platform/paycontrols/calculo/TCalculo_FolhaNormal_Prev_Resc.h"
#include "platform/paycontrols/calculo/TCalculo_Intermitente.h"
#include "platform/paycontrols/calculo/TListaVerbasGrid.h"
#include "platform/paycontrols/verbas/TFolhaNormalMGR.h"
#include "platform/vekcontrols2/TRemuneracaoESocial.h"

namespace pm {
namespace {

// Binds the engine type at compile time and hides it behind TCalculo. The returned function
// captures nothing, so it can be copied with its descriptor, and each call creates a new engine
// from the database and owner it receives.
template <class TMotor>
std::function<std::unique_ptr<TCalculo>(DbContext&, TComponent*)> FabricaMotor() {
    return [](DbContext& db, TComponent* owner) -> std::unique_ptr<TCalculo> {
        auto motor = TMotor::Create(db, owner, "dmRHEmpresaConsulta", "tbColCon_RH", "KPX_EMP_TCOLCON", 0, 0);
        // a general run keeps its calculations pending until the batch's commit
        motor->pGravaCalculo(false);
        return motor;
    };
}

// What the per-employee screen reads of an engine of kind TMotor and how it runs it again with
// the verbas typed.
template <class TMotor>
void MotorIndividual(TDescritorCalculo& d) {
    // The casts in these three functions are unchecked: the engine passed in must come from the
    // `motor` function of the same descriptor. TMotor therefore has to be the type given to
    // FabricaMotor for that kind; a mismatch compiles and is undefined behaviour at run time.
    d.verbasCalculadas = [](TCalculo& motor) { return static_cast<TMotor&>(motor).GetVerbasCalc(); };
    // This hands out the address of what the engine returns by reference, not a copy, so the
    // engine must outlive its use.
    d.verbasNao = [](TCalculo& motor) { return &static_cast<TMotor&>(motor).GetVerbasNao(); };
    d.recalculaComVerbas = [](TCalculo& motor, TListaVerbasGrid& verbas) { static_cast<TMotor&>(motor).ExecuteCalc(verbas); };
}

// The kinds whose runs calculate several records of an employee (his calls, his loose payrolls),
// each stored at once, before the next record.
void AcrescentaPorRegistro(std::vector<TDescritorCalculo>& d) {
    // The reference is valid only until the next emplace_back, which may move the vector's
    // elements. Each kind is therefore filled in completely before the next one is appended;
    // setting a field of `in` after `fa` exists could write to freed memory.
    TDescritorCalculo& in = d.emplace_back();
    // The number is shared with the normal payroll, which stands earlier in the list.
    // DescritorCalculo(1) therefore returns the normal payroll, and this kind is reached through
    // its class name.
    in.tipoCalculo = 1;
    in.classe = "TfrCalculoGeralFolhaInt";
    in.unidade = "uCalculoGeralFolhaInt";
    in.titulo = "Cálculo da folha intermitente geral";
    in.formularioBloqueio = "frCalculoIndividualIntermitente";
    in.consulta = "TfrConsultaCalculosIntermitenteTreeview";
    in.tabelas = {"KPXF_EMP_TFOLHAINT", "KPXF_EMP_TVERBAINT", "KPXF_EMP_TFOLHATOMINT"};
    // The first value is 0 for the four kinds appended here, whose results are stored as they go;
    // the six kinds of Descritores have 10, 20 or 30.
    in.lote = {0, TContagemLote::Aceitos, false};
    in.descricao = "folha intermitente";
    in.descricaoReabertura = "Folha intermitente";
    // This is the middle of a sentence: the leading space and the closing colon expect text on
    // both sides. The same holds for this field in the other descriptors, so the spaces must
    // survive a rewording.
    in.bloqueioCalculo = " possui bloqueio para cálculo de folha intermitente nesta competência: ";
    in.tituloLog = "Cálculo geral folha intermitente";
    in.tituloExclusao = "Exclusão geral Folha intermitente";
    in.erroExclusao = "Erro ao excluir o cálculo de folha intermitente: ";
    // The open parenthesis is deliberate in every descriptor: the text is a prefix, and whoever
    // completes the message also has to close it.
    in.erroCalculo = "Erro no cálculo da folha (";
    // The preposition is part of the text because it changes with the noun: "da folha", "de
    // adiantamento", "dos autônomos". A sentence built around it must not add its own.
    in.calculosLote = "da folha intermitente";
    in.diferenca = "Diferença na contabilização da folha intermitente. ";
    in.naoSeraGravado = "Existe diferença na contabilização, a folha não será gravada.";
    in.continuarDiferencas = "Deseja continuar para verificar todos os cálculo com diferença?";
    in.nadaCalculado = "Nenhum cálculo foi realizado!";
    // The value is 2 here and 0 for the salary advance and the collective vacations; the other
    // kinds keep the struct's default. Look at that default before leaving the field out of a new
    // kind.
    in.intermitentes = 2;
    in.folhaMultiplosVinculos = "folha normal";
    // The verba table is named here and again in `tabelas`. Every descriptor that sets this field
    // repeats the name there, so a renamed table has to be changed in both places.
    in.verbasTabela = "KPXF_EMP_TVERBAINT";
    // Suffix and period column are the same as the normal payroll's; only the table tells the two
    // apart. A query built from these fields needs all three.
    in.verbasSufixo = "VFN";
    in.verbasPeriodo = "BDREFFN";
    in.motor = FabricaMotor<TCalculo_Intermitente>();

    TDescritorCalculo& fa = d.emplace_back();
    fa.tipoCalculo = 7;
    fa.classe = "TfrCalculoGeralFolhaAvulsa";
    fa.unidade = "uCalculoGeralFolhaAvulsa";
    fa.titulo = "Cálculo geral folha avulsa";
    fa.formularioBloqueio = "frCalculoIndividualFolhaAvulsa";
    fa.consulta = "TfrConsultaFolhaAvulsa_Treeview";
    fa.tabelas = {"KPXF_EMP_TFOLHAAVULSA", "KPXF_EMP_TVERBAFA"};
    fa.verbasTabela = "KPXF_EMP_TVERBAFA";
    fa.verbasSufixo = "VFA";
    fa.verbasPeriodo = "BDDATAFA";
    // Marks the period column as a day instead of a YYYYMM competence. It goes with BDDATAFA here
    // and BDDATAAD in the salary advance; the kinds whose column is a BDREF one leave it at the
    // default.
    fa.verbasPeriodoData = true;
    fa.lote = {0, TContagemLote::Aceitos, false};
    fa.descricao = "folha avulsa";
    fa.descricaoReabertura = "Folha avulsa";
    fa.bloqueioCalculo = " possui bloqueio para cálculo de folha avulsa nesta data: ";
    fa.tituloLog = "Cálculo geral folha avulsa";
    fa.tituloExclusao = "Exclusão geral folha avulsa";
    fa.erroExclusao = "Erro ao excluir o cálculo de folha avulsa: ";
    fa.erroCalculo = "Erro no cálculo da folha (";
    fa.calculosLote = "da folha avulsa";
    fa.diferenca = "Diferença na contabilização da folha avulsa. ";
    fa.naoSeraGravado = "Existe diferença na contabilização, a folha não será gravada.";
    fa.continuarDiferencas = "Deseja continuar para verificar todos os calculos com diferença?";
    fa.nadaCalculado = "Nenhum cálculo foi realizado!";
    fa.terminouComAvisos = "Cálculo geral finalizado com inconsistências!";
    fa.filtroDemitidos = 99;
    // The loose and the complementary payroll take their number from the eSocial class. The kinds
    // in Descritores that set this field use a literal equal to their own tipoCalculo.
    fa.tipoRemuneracao = TRemuneracaoESocial::kTipoCalculoFolhaAvulsa;
    fa.motor = FabricaMotor<TCalculo_FolhaAvulsa>();

    // Each employee over the range in one engine call, stored at once: no batch of its own.
    TDescritorCalculo& fc = d.emplace_back();
    fc.tipoCalculo = 8;
    fc.classe = "TfrCalculoGeralFolhaComp";
    fc.unidade = "uCalculoGeralFolhaComp";
    fc.titulo = "Cálculo da folha complementar geral";
    fc.formularioBloqueio = "frCalculoIndividualFolhaComp";
    fc.consulta = "TfrConsultaFolhaComplementar_Treeview";
    fc.tabelas = {"KPXF_EMP_TFOLHACOMP", "KPXF_EMP_TVERBAFC", "KPXF_EMP_TFOLTOMCOMP"};
    fc.verbasTabela = "KPXF_EMP_TVERBAFC";
    fc.verbasSufixo = "VFC";
    // The period column has the same name as in the normal payroll, but the suffix VFC differs, so
    // one can't be derived from the other.
    fc.verbasPeriodo = "BDREFFN";
    fc.lote = {0, TContagemLote::Aceitos, false};
    fc.descricao = "folha complementar";
    fc.descricaoReabertura = "Folha complementar";
    fc.bloqueioCalculo = " possui bloqueio para cálculo de folha complementar nesta data: ";
    fc.tituloLog = "Cálculo geral folha complementar";
    fc.tituloExclusao = "Exclusão geral folha complementar";
    fc.erroExclusao = "Erro ao excluir o cálculo de folha complementar: ";
    fc.erroCalculo = "Erro no cálculo da folha complementar (";
    fc.calculosLote = "da folha complementar";
    fc.diferenca = "Diferença na contabilização da folha complementar. ";
    fc.naoSeraGravado = "Existe diferença na contabilização, a folha não será gravada.";
    fc.continuarDiferencas = "Deseja continuar para verificar todos os cálculos com diferença?";
    fc.filtroDemitidos = 5;
    fc.tipoRemuneracao = TRemuneracaoESocial::kTipoCalculoFolhaComplementar;
    fc.motor = FabricaMotor<TCalculo_FolhaComplementarAgrupado>();

    // Termination previews: the month of each employee's preview termination, one commit per
    // employee; nothing declared to the eSocial, nothing posted.
    TDescritorCalculo& pr = d.emplace_back();
    pr.tipoCalculo = 9;
    pr.classe = "TfrCalcGeralPrevRescisao";
    pr.unidade = "uCalcGeralPrevRescisao";
    pr.titulo = "Prévia de cálculo de rescisão geral";
    pr.formularioBloqueio = "frCalculoIndPrevResc";
    pr.consulta = "TfrConsultaFolhaNormalPrevResc_Treeview";
    pr.tabelas = {"KPXF_EMP_TFOLHANORMAL_PREV_RESC", "KPXF_EMP_TVERBAFN_PREV_RESC", "KPXF_EMP_TVERBAFN_PREV_RESC_DET",
                  "KPXF_EMP_TFOLTOM_PREV_RESC"};
    // Unlike the other three kinds appended here, this one counts Calculados, not Aceitos.
    pr.lote = {0, TContagemLote::Calculados, false};
    // The only kind without an eSocial period. It also sets no tipoRemuneracao.
    pr.periodoESocial = TPeriodoESocial::Nenhum;
    pr.descricao = "prévia de rescisão";
    pr.descricaoReabertura = "Prévia de rescisão";
    pr.bloqueioCalculo = " possui bloqueio para cálculo de prévia de rescisão nesta data: ";
    pr.tituloLog = "Cálculo geral prévia de rescisão";
    pr.tituloExclusao = "Exclusão geral prévia de rescisão";
    pr.erroExclusao = "Erro ao excluir as prévias de rescisão: ";
    pr.erroCalculo = "Erro no cálculo da folha (";
    pr.calculosLote = "da prévia de rescisão";
    // With no posting there is nothing to compare, so the three texts about accounting differences
    // are left unset for this kind. Turning this on would require them.
    pr.contabiliza = false;
    // The 13th salary and the salary advance switch off `contabiliza` too, but keep this field at
    // its default; only the preview changes both. The two settings are independent, and one
    // doesn't imply the other.
    pr.bloqueiosContabeis = false;
    pr.sucessoSemNotas = true;
    pr.paraNaExcecao = true;
    pr.filtroDemitidos = 1;
    pr.motor = FabricaMotor<TCalculo_FolhaNormal_Prev_Resc>();
}

std::vector<TDescritorCalculo> Descritores() {
    // The size is fixed up front so that the references taken to the slots below stay valid while
    // they are filled. A further kind needs a larger size as well as its own index. Slot order is
    // also search order for the lookups.
    std::vector<TDescritorCalculo> d(6);
    TDescritorCalculo& fn = d[0];
    fn.tipoCalculo = 1;
    fn.classe = "TfrCalculoGeralFolhaNormal";
    fn.unidade = "uCalculoGeralFolhaNormal";
    fn.titulo = "Cálculo da folha normal geral";
    // This is the name of the per-employee form, not of the general one: classeIndividual without
    // its leading T. The general run and the per-employee screen of a kind thus refer to the same
    // form name.
    fn.formularioBloqueio = "frCalculoIndividualFolhaNormal";
    fn.consulta = "TfrConsultaFolhaNormal";
    fn.tabelas = {"KPXF_EMP_TFOLHANORMAL", "KPXF_EMP_TVERBAFN", "KPXF_EMP_TVERBAFN_DET"};
    fn.verbasTabela = "KPXF_EMP_TVERBAFN";
    fn.verbasSufixo = "VFN";
    fn.verbasPeriodo = "BDREFFN";
    // The third value is true only here and in the 13th salary, the two kinds that also start with
    // 30.
    fn.lote = {30, TContagemLote::Calculados, true};
    fn.descricao = "folha normal";
    fn.descricaoReabertura = "Folha normal";
    fn.bloqueioCalculo = " possui bloqueio para cálculo de folha normal nesta competência: ";
    fn.tituloLog = "Cálculo geral folha normal";
    fn.tituloExclusao = "Exclusão geral Folha normal";
    fn.erroExclusao = "Erro ao excluir o cálculo de folha normal: ";
    fn.erroCalculo = "Erro no cálculo da folha (";
    fn.calculosLote = "da folha";
    fn.diferenca = "Diferença na contabilização da folha. ";
    fn.naoSeraGravado = "Existe diferença na contabilização, a folha não será gravada.";
    fn.continuarDiferencas = "Deseja continuar para verificar todos os cálculo com diferença?";
    // Only the normal payroll sets this flag; the intermittent and loose payrolls set a
    // nadaCalculado text instead.
    fn.avisaNadaCalculado = true;
    fn.tipoRemuneracao = 1;
    fn.conferenciaTolve = 1;
    fn.folhaMultiplosVinculos = "folha normal";
    fn.motor = FabricaMotor<TCalculo_FolhaNormal>();
    // From here on the fields serve the per-employee screen. A kind offers that screen when it has
    // the class, the title, the functions to test, load and delete a stored calculation, and the
    // engine functions from MotorIndividual. Leaving out classeIndividual keeps it out of
    // DescritorCalculoIndividual.
    fn.classeIndividual = "TfrCalculoIndividualFolhaNormal";
    fn.tituloIndividual = "Cálculo de folha normal individual";
    fn.existe = ExisteFolhaNormalGravada;
    fn.carrega = CarregaFolhaNormalGravada;
    // The lambda works in the caller's transaction and doesn't commit it itself. Of the key it
    // uses company, employee and competence; `data` plays no part for a kind keyed by month.
    fn.exclui = [](Transaction& t, const TChaveCalculoIndividual& c) {
        TFolhaNormalMGR::ExcluiCalc(t, c.empresa, c.colaborador, c.referencia);
    };
    // The type must be the one given to FabricaMotor above, because the functions set here cast to
    // it without a check.
    MotorIndividual<TCalculo_FolhaNormal>(fn);

    TDescritorCalculo& d13 = d[1];
    d13.tipoCalculo = 4;
    d13.classe = "TfrCalculoGeral13Salario";
    d13.unidade = "uCalculoGeral13Salario";
    d13.titulo = "Cálculo de 13º salário geral";
    d13.formularioBloqueio = "frCalculoIndividual13Salario";
    d13.consulta = "TfrConsulta13Salario_Treeview";
    d13.tabelas = {"KPXF_EMP_T13SAL", "KPXF_EMP_TVERBA13", "KPXF_EMP_TVERBA13_DET"};
    d13.verbasTabela = "KPXF_EMP_TVERBA13";
    d13.verbasSufixo = "V13";
    d13.verbasPeriodo = "BDREF13";
    d13.lote = {30, TContagemLote::Aceitos, true};
    // The only kind declared with an annual period. The 13th salary's advance and complement keep
    // the default.
    d13.periodoESocial = TPeriodoESocial::Anual;
    d13.descricao = "13º salário";
    d13.descricaoReabertura = "13º salário";
    d13.bloqueioCalculo = " possui bloqueio para cálculo de 13º salário nesta competência: ";
    d13.tituloLog = "Cálculo geral 13º salário";
    d13.tituloExclusao = "Exclusão geral 13º salário";
    d13.erroExclusao = "Erro ao excluir o cálculo de 13º salário: ";
    d13.erroCalculo = "Erro no cálculo do 13º salário (";
    d13.calculosLote = "de 13º salário";
    d13.diferenca = "Diferença na contabilização do 13º Salário. ";
    d13.naoSeraGravado = "Existe diferença na contabilização, o cálculo não será gravado.";
    d13.continuarDiferencas = "Deseja continuar para verificar todos os cálculos com diferença?";
    // The texts about accounting differences are filled in nevertheless, so their presence doesn't
    // tell whether a kind posts; only this field does.
    d13.contabiliza = false;
    d13.filtroDemitidos = 100;
    d13.tipoRemuneracao = 4;
    d13.folhaMultiplosVinculos = "folha de 13º salário";
    d13.motor = FabricaMotor<TCalculo_13Salario>();
    d13.classeIndividual = "TfrCalculoIndividual13Salario";
    d13.tituloIndividual = "Cálculo de 13º salário individual";
    d13.existe = Existe13SalarioGravado;
    d13.carrega = Carrega13SalarioGravado;
    d13.exclui = [](Transaction& t, const TChaveCalculoIndividual& c) {
        TCalculo_13Salario::ExcluiCalc(t, c.empresa, c.colaborador, c.referencia);
    };
    MotorIndividual<TCalculo_13Salario>(d13);

    TDescritorCalculo& ad = d[2];
    ad.tipoCalculo = 2;
    ad.classe = "TfrCalculoGeralAdiantamentoSalarial";
    ad.unidade = "uCalculoGeralAdiantamentoSalarial";
    ad.titulo = "Cálculo de adiantamento salarial geral";
    ad.formularioBloqueio = "frCalculoIndividualAdiantamentoSalarial";
    ad.consulta = "TfrConsultaAdiantamentoSalario_Treeview";
    ad.tabelas = {"KPXF_EMP_TADSAL", "KPXF_EMP_TVERBAAD"};
    ad.verbasTabela = "KPXF_EMP_TVERBAAD";
    ad.verbasSufixo = "VAD";
    ad.verbasPeriodo = "BDDATAAD";
    ad.verbasPeriodoData = true;
    // The only kind with 20 as its first value.
    ad.lote = {20, TContagemLote::Aceitos, false};
    ad.descricao = "adiantamento salarial";
    ad.descricaoReabertura = "Adiantamento salarial";
    ad.bloqueioCalculo = " possui bloqueio para adiantamento salarial nesta data: ";
    ad.tituloLog = "Cálculo geral adiantamento salarial";
    ad.tituloExclusao = "Exclusão geral adiantamento salarial";
    ad.erroExclusao = "Erro ao excluir o cálculo de adiantamento salarial: ";
    ad.erroCalculo = "Erro no cálculo do adiantamento (";
    ad.calculosLote = "de adiantamento";
    ad.diferenca = "Diferença na contabilização do adiantamento salarial. ";
    ad.naoSeraGravado = "Existe diferença na contabilização, o adiantamento não será gravado.";
    ad.continuarDiferencas = "Deseja continuar para verificar todos os calculos com diferença?";
    ad.contabiliza = false;
    ad.intermitentes = 0;
    ad.tipoRemuneracao = 2;
    ad.motor = FabricaMotor<TCalculo_AdiantamentoSalario>();
    ad.classeIndividual = "TfrCalculoIndividualAdiantamentoSalarial";
    ad.tituloIndividual = "Cálculo de adiantamento salarial individual";
    ad.existe = ExisteAdiantamentoSalarialGravado;
    ad.carrega = CarregaAdiantamentoSalarialGravado;
    // an advance is keyed by its date
    ad.exclui = [](Transaction& t, const TChaveCalculoIndividual& c) {
        TCalculo_AdiantamentoSalario::ExcluiCalc(t, c.empresa, c.colaborador, c.data);
    };
    // the advance keeps no verba out of its run
    ad.verbasCalculadas = [](TCalculo& motor) { return static_cast<TCalculo_AdiantamentoSalario&>(motor).GetVerbasCalc(); };
    // The two engine functions are set by hand because MotorIndividual would also set verbasNao.
    // That function stays unset for the advance, so a caller has to check it before calling.
    ad.recalculaComVerbas = [](TCalculo& motor, TListaVerbasGrid& verbas) {
        static_cast<TCalculo_AdiantamentoSalario&>(motor).ExecuteCalc(verbas);
    };

    TDescritorCalculo& a13 = d[3];
    a13.tipoCalculo = 3;
    a13.classe = "TfrCalculoGeralAd13Salario";
    a13.unidade = "uCalculoGeralAd13Salario";
    a13.titulo = "Cálculo de adiantamento de 13º Salário geral";
    a13.formularioBloqueio = "frCalculoIndividualAd13Salario";
    a13.consulta = "TfrConsultaAd13Salario_Treeview";
    a13.tabelas = {"KPXF_EMP_TA13SAL", "KPXF_EMP_TVERBAA13"};
    a13.verbasTabela = "KPXF_EMP_TVERBAA13";
    a13.verbasSufixo = "VA13";
    a13.verbasPeriodo = "BDREFA13";
    // The advance and the complement of the 13th salary share these settings, unlike the 13th
    // salary itself, which has 30 and true.
    a13.lote = {10, TContagemLote::Aceitos, false};
    a13.descricao = "adiantamento de 13º salário";
    a13.descricaoReabertura = "Adiantamento de 13º salário";
    a13.bloqueioCalculo = " possui bloqueio para cálculos de adiantamento de 13º salário nesta competência: ";
    a13.tituloLog = "Cálculo geral adiantamento de 13º salário";
    a13.tituloExclusao = "Exclusão geral adiantamento de 13º salário";
    a13.erroExclusao = "Erro ao excluir o cálculo de adiantamento de 13º salário: ";
    a13.erroCalculo = "Erro no cálculo do adiantamento de 13º salário (";
    a13.calculosLote = "de adiantamento de 13º salário";
    a13.diferenca = "Diferença na contabilização do calculo. ";
    a13.naoSeraGravado = "Existe diferença na contabilização, o calculo não será gravado.";
    a13.continuarDiferencas = "Deseja continuar para verificar todos os calculos com diferença?";
    a13.tipoRemuneracao = 3;
    a13.motor = FabricaMotor<TCalculo_Ad13Salario>();
    a13.classeIndividual = "TfrCalculoIndividualAd13Salario";
    a13.tituloIndividual = "Cálculo de adiantamento de 13º salário individual";
    a13.existe = ExisteAd13SalarioGravado;
    a13.carrega = CarregaAd13SalarioGravado;
    a13.exclui = [](Transaction& t, const TChaveCalculoIndividual& c) {
        TCalculo_Ad13Salario::ExcluiCalc(t, c.empresa, c.colaborador, c.referencia);
    };
    MotorIndividual<TCalculo_Ad13Salario>(a13);

    TDescritorCalculo& c13 = d[4];
    c13.tipoCalculo = 5;
    c13.classe = "TfrCalculoGeralComp13Salario";
    c13.unidade = "uCalculoGeralComp13Salario";
    c13.titulo = "Cálculo de Complemento 13º Salário geral";
    c13.formularioBloqueio = "frCalculoIndividualComp13Salario";
    c13.consulta = "TfrconsultaComp13Salario_Treeview";
    c13.tabelas = {"KPXF_EMP_TC13SAL", "KPXF_EMP_TVERBAC13"};
    c13.verbasTabela = "KPXF_EMP_TVERBAC13";
    c13.verbasSufixo = "VC13";
    // The column name is the same as in the 13th salary, in another table and with another suffix.
    c13.verbasPeriodo = "BDREF13";
    c13.lote = {10, TContagemLote::Aceitos, false};
    c13.descricao = "complemento de 13º salário";
    c13.descricaoReabertura = "Complemento de 13º salário";
    c13.bloqueioCalculo = " possui bloqueio para cálculo de complemento de 13º salário nesta competência: ";
    c13.tituloLog = "Cálculo geral complemento de 13º salário";
    c13.tituloExclusao = "Exclusão geral complemento de 13º salário";
    c13.erroExclusao = "Erro ao excluir o cálculo de complemento de 13º salário: ";
    c13.erroCalculo = "Erro no cálculo do complemento de 13º salário (";
    c13.calculosLote = "de complemento de 13º salário";
    c13.diferenca = "Diferença na contabilização do cálculo. ";
    c13.naoSeraGravado = "Existe diferença na contabilização, o cálculo não será gravado.";
    c13.continuarDiferencas = "Deseja continuar para verificar todos os calculos com diferença?";
    // This filter and the next are set for the complement alone; no other descriptor touches them.
    c13.filtra13Salario = 1;
    c13.filtraComp13Geral = 1;
    c13.tipoRemuneracao = 5;
    c13.folhaMultiplosVinculos = "folha complementar de 13º";
    c13.motor = FabricaMotor<TCalculo_Complemento13Salario>();
    c13.classeIndividual = "TfrCalculoIndividualComp13Salario";
    c13.tituloIndividual = "Cálculo de complemento de 13º salário individual";
    c13.existe = ExisteComp13SalarioGravado;
    c13.carrega = CarregaComp13SalarioGravado;
    // every key of the complement is December of its year
    c13.exclui = [](Transaction& t, const TChaveCalculoIndividual& c) {
        // Integer division drops the month from the YYYYMM key: 202412 / 100 gives 2024, and the
        // engine deletes by year. Passing the competence unchanged would be read as a year.
        TCalculo_Complemento13Salario::ExcluiCalc(t, c.empresa, c.colaborador, c.referencia / 100);
    };
    MotorIndividual<TCalculo_Complemento13Salario>(c13);

    // Collective vacations: paid on a date, an acquisition period per vacation.
    TDescritorCalculo& fc = d[5];
    // Vacations have no per-employee class here, so DescritorCalculoIndividual doesn't find them.
    // The verba period column is unset as well: a reader of verbasPeriodo must cope with its
    // default.
    fc.tipoCalculo = 6;
    fc.classe = "TfrCalculoGeralFerias";
    fc.unidade = "uCalculoGeralFerias";
    fc.titulo = "Cálculo da férias coletivas";
    fc.formularioBloqueio = "frCalculoIndividualFerias";
    fc.consulta = "TfrConsultaFeriasColetivas";
    fc.tabelas = {"KPX_EMP_TFERIAS", "KPX_EMP_TFERIAS_COLETIVAS", "KPXF_EMP_TVERBAFE", "KPXF_EMP_TFERIASMES"};
    fc.verbasTabela = "KPXF_EMP_TVERBAFE";
    fc.verbasSufixo = "VFE";
    fc.lote = {10, TContagemLote::Calculados, false};
    fc.descricao = "férias coletivas";
    // Not just the capitalized form of `descricao`, as it is for the other kinds: "coletivas" is
    // missing here. The text therefore can't be derived from the other field.
    fc.descricaoReabertura = "Férias";
    fc.bloqueioCalculo = " possui bloqueio para cálculo de férias nesta data: ";
    fc.tituloLog = "Cálculo férias coletivas";
    fc.tituloExclusao = "Exclusão férias coletivas";
    fc.erroExclusao = "Erro ao excluir as férias coletivas: ";
    fc.erroCalculo = "Erro no cálculo das férias (";
    fc.calculosLote = "de férias coletivas";
    fc.diferenca = "Diferença na contabilização das férias. ";
    fc.naoSeraGravado = "Existe diferença na contabilização, o período de férias não será gravado.";
    fc.continuarDiferencas = "Deseja continuar para verificar todos os cálculos com diferença?";
    fc.intermitentes = 0;
    fc.motor = FabricaMotor<TCalculo_Ferias>();
    // This has to come after all six slots are filled. Appending may reallocate the vector, after
    // which fn, d13 and the other references no longer point to its elements. It also places the
    // intermittent payroll behind the normal one, on which the lookup of number 1 depends.
    AcrescentaPorRegistro(d);
    return d;
}

}  // namespace

const std::vector<TDescritorCalculo>& DescritoresCalculo() {
    // Built on the first call, and by one thread only even if several arrive together. The vector
    // is const and never changes afterwards, so references to its elements can be kept until the
    // program ends.
    static const std::vector<TDescritorCalculo> descritores = Descritores();
    return descritores;
}

// Compares the whole name, case included. An unknown class throws instead of returning null, so
// callers get a valid reference or an Error that carries the name.
const TDescritorCalculo& DescritorCalculoClasse(std::string_view classe) {
    for (const TDescritorCalculo& d : DescritoresCalculo())
        if (classe == d.classe) return d;
    throw Error("Não há cálculo geral " + std::string(classe) + ".");
}

// Returns the first kind with the number. Number 1 occurs twice in the list, so the position of
// the normal payroll in slot 0 decides the result; the other numbers, 2 to 9, occur once each.
const TDescritorCalculo& DescritorCalculo(int tipoCalculo) {
    for (const TDescritorCalculo& d : DescritoresCalculo())
        if (d.tipoCalculo == tipoCalculo) return d;
    throw Error("Não há cálculo geral do tipo " + std::to_string(tipoCalculo) + ".");
}

// Finds only the five kinds that set classeIndividual: normal payroll, 13th salary, salary
// advance, and the 13th salary's advance and complement.
const TDescritorCalculo& DescritorCalculoIndividual(std::string_view classeIndividual) {
    for (const TDescritorCalculo& d : DescritoresCalculo())
        if (classeIndividual == d.classeIndividual) return d;
    throw Error("Não há cálculo individual " + std::string(classeIndividual) + ".");
}

// Kept apart from the list because its number is also 1: DescritorCalculo would find the normal
// payroll first. Neither the class lookup nor a loop over DescritoresCalculo sees it, so code that
// must cover every kind has to ask for this one separately.
const TDescritorCalculo& DescritorCalculoAutonomo() {
    // The lambda is called on the spot so that the descriptor can be filled field by field and
    // still be const. Like the list, it is built once, on first use.
    static const TDescritorCalculo d = [] {
        TDescritorCalculo a;
        a.tipoCalculo = 1;
        a.classe = "TfrCalculoGeralAutonomo";
        a.unidade = "uCalculoGeralAutonomo";
        a.titulo = "Calculo de autônomo geral";
        a.formularioBloqueio = "frCalculoIndividualAutonomo";
        a.consulta = "TfrConsultaCalculosAutonomos";
        a.tabelas = {"KPXF_BASE_CALC_TERC", "KPXF_BASE_CALC_TERC_VERBAS"};
        // Only the table is given: the verba suffix and period column keep their defaults, so code
        // that builds a query from the three fields can't treat this descriptor like the payroll
        // kinds.
        a.verbasTabela = "KPXF_BASE_CALC_TERC_VERBAS";
        a.lote = {10, TContagemLote::Aceitos, false};
        a.descricao = "autônomo";
        a.descricaoReabertura = "Autônomo";
        a.bloqueioCalculo = " possui bloqueio para cálculos de autônomo nesta data: ";
        a.tituloLog = "Cálculo geral autônomo";
        // The only descriptor that sets its own label for the codes; these are self-employed
        // workers, not employees.
        a.rotuloCodigos = "Autônomo(s): ";
        a.tituloExclusao = "Exclusão geral autônomos";
        a.erroExclusao = "Erro ao excluir os cálculos de autônomos: ";
        a.erroCalculo = "Erro no cálculo (";
        a.calculosLote = "dos autônomos";
        a.diferenca = "Diferença na contabilização do serviço.";
        a.naoSeraGravado = "Existe diferença na contabilização, o calculo não será gravado.";
        a.continuarDiferencas = "Deseja continuar para verificar todos os serviços com diferença?";
        a.motor = FabricaMotor<TCalculo_Autonomo>();
        return a;
    }();
    return d;
}

}  // namespace pm
