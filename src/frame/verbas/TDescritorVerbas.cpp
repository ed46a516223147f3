/*
 * Builds the list of descriptors from which the standing-verba screens and consults take their
 * tables, keys, columns and captions. Monta assembles it: Membro derives the column names of the
 * entities whose tables carry a suffix, DoAutonomo writes out those of the contributors, and small
 * functions above them supply the entity keys. DescritoresVerbas builds the list once and keeps
 * it, and DescritorVerbas searches it by class name. A descriptor is complete when Monta returns
 * and is read-only from then on.
 */
#include "frame/verbas/TDescritorVerbas.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"

namespace pm {

namespace {

// Fills a key from positional arguments. Nearly all of them are strings, so the compiler does not
// notice two given in the wrong order; check a new call against this parameter list.
TChaveEntidade Chave(std::string coluna, std::string edit, std::string legenda, std::string tabela,
                     std::string descricao, std::string titulo, std::string tituloNome, int digitos,
                     bool aceitaZero = false, std::string consultaCadastro = {}) {
    TChaveEntidade c;
    c.coluna = std::move(coluna);
    c.edit = std::move(edit);
    c.legenda = std::move(legenda);
    c.tabela = std::move(tabela);
    // Copied here because the next line moves the same string away; the other order would leave
    // descricao without its value. Both fields hold one name, so the consult's SQL reads, for a
    // company, l0.BDNOMEMP as BDNOMEMP.
    c.descricao = descricao;
    c.colunaNome = std::move(descricao);
    c.titulo = std::move(titulo);
    c.tituloNome = std::move(tituloNome);
    c.digitos = digitos;
    c.aceitaZero = aceitaZero;
    c.consultaCadastro = std::move(consultaCadastro);
    return c;
}

// The caller decides whether code 0 is accepted: the verbas sim member passes false, the verbas
// não member true.
TChaveEntidade Sindicato(bool aceitaZero) {
    return Chave("BDCODSINTRAB", "edCodSinTrab", "Sindicato:", "KPX_BASE_TSINDTRAB", "BDDESCSINTRAB", "Sindicato",
                 "Descrição sindicato", 6, aceitaZero);
}
// The caption is the caller's because the company stands alone in its own screens ("Empresa:") and
// comes before the employee in the others ("* Empresa:"). It is the one key here that names a
// register consult of its own.
TChaveEntidade Empresa(const char* legenda) {
    return Chave("BDCODEMP", "edCODEMP", legenda, "VW_TEMPRESAS_REF", "BDNOMEMP", "Empresa", "Nome empresa", 6, false,
                 "TfrConsultaEmpresas");
}
// Used as the second key, after Empresa: the name is looked up by BDCODEMP and BDCODCOL together,
// so this key needs the company in front of it.
TChaveEntidade Colaborador() {
    return Chave("BDCODCOL", "edCODCOL", "* Colaborador:", "VW_KPX_EMP_TCOLCON_CAD", "BDNOMCOL", "Colaborador",
                 "Nome colaborador", 6);
}
TChaveEntidade PlanoCentros() {
    return Chave("BDCODCENTRO", "edCODCENTRO", "Plano:", "TCENTROS", "BDNOME", "Plano", "Nome plano", 6);
}
// Second key after PlanoCentros, and the widest code of the keys here, with 10 digits against the
// plan's 6.
TChaveEntidade CentroCusto() {
    return Chave("BDCODTPCC", "edCODTPCC", "Centro de custo:", "CENTROS_TPCC", "BDNOMCTA", "Centro custo",
                 "Descrição centro de custo", 10);
}
TChaveEntidade PlanoFuncoes() {
    return Chave("BDCODPLAFUC", "edCODPLAFUC", "Plano de funções:", "KPX_BASE_TFUNCOES", "BDNOMPLAFUC", "Plano",
                 "Nome plano", 6);
}
// Second key after PlanoFuncoes; the function's name is looked up by plan and function together.
TChaveEntidade Funcao() {
    return Chave("BDCODTFUC", "edCODTFUC", "Função:", "KPX_FUNCOES_TFUC", "BDDESCTFUC", "Função", "Descrição função",
                 6);
}
// The width belongs to the member: 4 digits in the verbas sim, 3 in the verbas não.
TChaveEntidade Preparacao(int digitos) {
    return Chave("BDCODPRES", "edCODPRES", "Código preparação rescisão:", "KPX_BASE_TPREPRESC", "BDDESCPRES",
                 "Preparação", "Descrição preparação", digitos);
}
TChaveEntidade Autonomo() {
    return Chave("BDCODTER", "edCODTER", "Autônomo:", "TTERCEIROS", "BDNOMTER", "Autônomo", "Nome autônomo", 9);
}

// The member of an entity's table: the columns follow the suffix (BDDIAINIVSCOL, BDFORMULAREFCOL).
TDescritorVerbas Membro(TTipoVerbas tipo, std::string tela, std::string consulta, std::string copia,
                        std::string caption, std::string menu, std::string captionConsulta, std::string tabela,
                        std::string sufixo, std::vector<TChaveEntidade> chaves, TCaptionsConsulta captions) {
    TDescritorVerbas d;
    d.tipo = tipo;
    d.tela = std::move(tela);
    d.caption = std::move(caption);
    d.menu = std::move(menu);
    // Goes into the date columns of both types; among the other columns only BDFERIAS and BD13
    // carry it, and there it is written out as VN.
    const char* prefixo = tipo == TTipoVerbas::Sim ? "VS" : "VN";
    d.consulta = std::move(consulta);
    d.copia = std::move(copia);
    d.captionConsulta = std::move(captionConsulta);
    d.tabela = std::move(tabela);
    d.chaves = std::move(chaves);
    d.captions = std::move(captions);
    // Joins BD, the part, the end of the period, the type and the suffix: "DIA" and "INI" for a
    // verbas sim of "COL" give BDDIAINIVSCOL, and for a verbas não BDDIAINIVNCOL. The lambda holds
    // sufixo by reference and the lines below use it again, so sufixo must not be moved away like
    // the other arguments.
    auto parte = [&](const char* nome, const char* quando) {
        return std::string("BD") + nome + quando + prefixo + sufixo;
    };
    d.colDiaIni = parte("DIA", "INI");
    d.colMesIni = parte("MES", "INI");
    d.colAnoIni = parte("ANO", "INI");
    d.colDiaFim = parte("DIA", "FIM");
    d.colMesFim = parte("MES", "FIM");
    d.colAnoFim = parte("ANO", "FIM");
    // Only one group of columns is filled: formulas for verbas sim, vacation, 13th and condition
    // for verbas não. The other group stays empty, so test the type, or the name for emptiness,
    // before putting it into SQL.
    if (tipo == TTipoVerbas::Sim) {
        d.colFormulaRefAux = "BDFORMULAREFAUX" + sufixo;
        d.colFormulaRef = "BDFORMULAREF" + sufixo;
        d.colFormulaVal = "BDFORMULAVAL" + sufixo;
        d.editFormulaRefAux = "edFORMULAREFAUX" + sufixo;
    } else {
        d.colFerias = "BDFERIASVN" + sufixo;
        d.col13 = "BD13VN" + sufixo;
        // The condition column has no VN in its name: with "COL" it is BDDESCCONDCOL, while the
        // vacation column is BDFERIASVNCOL.
        d.colCondicao = "BDDESCCOND" + sufixo;
    }
    return d;
}

// A contributor's table: rows numbered per contributor, columns without suffix.
TDescritorVerbas DoAutonomo(TTipoVerbas tipo) {
    const bool sim = tipo == TTipoVerbas::Sim;
    TDescritorVerbas d;
    d.tipo = tipo;
    // Makes DataNaChave false: the manager then orders the consult by BDCHAVE, and its Search by
    // start date raises an Error.
    d.sequencia = true;
    d.tela = sim ? "TfrLancamentoVerbasSimAutonomos" : "TfrLancamentoVerbasNaoAutonomos";
    d.caption = sim ? "Lançamento de verbas sim para autônomos" : "Lançamento de verbas não para autônomos";
    d.menu = sim ? "Verbas sim do autônomo" : "Verbas não do autônomo";
    d.consulta = sim ? "TfrConsultaVerbasSimAutonomo" : "TfrConsultaVerbasNaoAutonomo";
    d.captionConsulta = sim ? "Consulta de verbas sim autônomo" : "Consulta de verbas não autônomo";
    d.tabela = sim ? "KPXF_BASE_TVSTER" : "KPXF_BASE_TVNTER";
    d.chaves = {Autonomo()};
    const std::string titulo = sim ? "Consulta de verbas sim do autônomo:" : "Consulta de verbas não do autônomo:";
    // The second text ends in a space because the code and name are appended to it. The last two
    // stay empty, as there is no second key to caption.
    d.captions = {titulo, titulo + " ", "", ""};
    // The date columns have the same names in both contributor tables, so unlike those of Membro
    // they do not depend on the type.
    d.colDiaIni = "BDDIAINI";
    d.colMesIni = "BDMESINI";
    d.colAnoIni = "BDANOINI";
    d.colDiaFim = "BDDIAFIM";
    d.colMesFim = "BDMESFIM";
    d.colAnoFim = "BDANOFIM";
    if (sim) {
        // These names spell their words out (AUXILIAR, REFERENCIA, VALOR), so the suffix rule of
        // Membro could not produce them.
        d.colFormulaRefAux = "BDFORMULAREFAUXILIAR";
        d.colFormulaRef = "BDFORMULAREFERENCIA";
        d.colFormulaVal = "BDFORMULAVALOR";
        d.editFormulaRefAux = "edFORMULAREFAUXILIAR";
        // Replaces the default of 5000 that the verbas sim built by Membro keep.
        d.tamanhoFormula = 300;
    } else {
        // The one verbas não column of this member; colFerias and col13 stay empty, so code that
        // uses them must allow for that.
        d.colCondicao = "BDDESCCONDTER";
    }
    return d;
}

// The order of the calls is the order of the list: verbas sim, verbas não, contributors. Each
// d.back() changes the member pushed just before it, so a new push_back must not come between a
// member and its d.back() lines.
std::vector<TDescritorVerbas> Monta() {
    using T = TTipoVerbas;
    std::vector<TDescritorVerbas> d;
    d.push_back(
        Membro(T::Sim, "TfrLancaVerbasSimSind", "TfrConsultaLancVerbasSimSind", "TfrCopiaVerbasSimSind",
               "Lançamento de verbas sim para sindicato", "Verbas sim do sindicato",
               "Consulta de lançamentos das verbas do sindicato", "KPXF_BASE_TVSSIND", "SIND", {Sindicato(false)},
               {"Consulta de Verbas Sim de Todas os Sindicatos", "Consulta de Verbas Sim do Sindicato: ", "", ""}));
    d.push_back(Membro(T::Sim, "TfrLancaVerbasSimEmp", "TfrConsultaLancVerbasSimEmp", "TfrCopiaVerbasSimEmp",
                       "Lançamento de Verbas por Empresa (Sim)", "Verbas sim da empresa",
                       "Consulta de lançamentos das verbas da empresa", "KPXF_EMP_TVSEMP", "EMP", {Empresa("Empresa:")},
                       {"Consulta de Verbas Sim de Todas as Empresas", "Consulta de Verbas Sim da Empresa: ", "", ""}));
    // The company's verbas sim is the only member that turns the block off; the others keep the
    // default of true.
    d.back().bloqueiaConsignado = false;
    d.back().processo = "TfrProcessoLancaVerbasSimEmp";
    d.push_back(Membro(T::Sim, "TfrLancaVerbasSimCol", "TfrConsultaLancVerbasSimCol", "TfrCopiaVerbasSimCol",
                       "Lançamento de verbas por colaborador (sim)", "Verbas sim do colaborador",
                       "Consulta de lançamentos das verbas dos colaboradores", "KPXF_EMP_TVSCOL", "COL",
                       {Empresa("* Empresa:"), Colaborador()},
                       {"Consulta de Verbas Sim de Todos os Colaboradores de Todas as Empresas",
                        "Consulta de Verbas Sim de Todos os Colaboradores da Empresa: ",
                        "Consulta de Verbas Sim do Colaborador: ", " da Empresa: "}));
    // Only the employee is listed here, while the verbas não of the employee lists company,
    // employee and verba.
    d.back().chavesAvisadas = {{"edCODCOL", "Colaborador não informado!"}};
    // Set for this member alone; the verbas não of the employee, with the same two keys, leaves it
    // false.
    d.back().segundaChaveDependente = true;
    d.push_back(Membro(T::Sim, "TfrLancaVerbasSimCusto", "TfrConsultaLancVerbasSimCusto", "TfrCopiaVerbasSimCusto",
                       "Lançamento de verbas sim para centros de custos", "Verbas sim do centro de custo",
                       "Consulta de lançamentos das verbas do centro de custo", "KPXF_CUSTOS_TVSCUSTO", "CUSTO",
                       {PlanoCentros(), CentroCusto()},
                       {"Consulta de Verbas Sim de Todos Centros de Custos de Todos os Planos",
                        "Consulta de Verbas Sim de Todos os Centros de Custos do Plano: ",
                        "Consulta de Verbas Sim do Centro de Custo: ", " do Plano: "}));
    // The empty braces leave all four consult captions empty, so this consult keeps its design
    // caption whatever its opener typed.
    d.push_back(Membro(T::Sim, "TfrLancaVerbasSimFuc", "TfrConsultaLancVerbasSimFuc", "TfrCopiaVerbasSimFuc",
                       "Lançamento de verbas sim para função", "Verbas sim da função",
                       "Consulta de lançamentos das verbas de funções", "KPXF_FUNCOES_TVSFUC", "FUC",
                       {PlanoFuncoes(), Funcao()}, {}));
    d.push_back(Membro(T::Sim, "TfrLancaVerbasSimPRes", "TfrConsultaLancVerbasSimPRes", "TfrCopiaVerbasSimPRes",
                       "Lançamento de verbas sim para preparação de rescisão", "Verbas sim da preparação de rescisão",
                       "Consulta de lançamentos das verbas da preparação de rescição", "KPXF_BASE_TVSPRES", "PRES",
                       {Preparacao(4)},
                       {"Consulta de Verbas Sim de Todas as Preparações de Rescisão",
                        "Consulta de Verbas Sim da Preparação de Rescisão: ", "", ""}));

    // From here on the copy class is an empty string: no verbas não member has a copy dialog.
    // Sindicato(true) lets this member take code 0 as a key.
    d.push_back(
        Membro(T::Nao, "TfrLancaVerbasNaoSind", "TfrConsultaLancVerbasNaoSind", "",
               "Lançamento de verbas não para sindicato", "Verbas não do sindicato",
               "Consulta lançamentos verbas &NÃO do sindicato", "KPXF_BASE_TVNSIND", "SIND", {Sindicato(true)},
               {"Consulta de Verbas Não de Todos os Sindicatos", "Consulta de Verbas Não do Sindicato: ", "", ""}));
    d.push_back(Membro(T::Nao, "TfrLancaVerbasNaoEmp", "TfrConsultaLancVerbasNaoEmp", "",
                       "Lançamento de verbas não para empresa", "Verbas não da empresa", "frConsultaLancVerbasNaoEmp",
                       "KPXF_EMP_TVNEMP", "EMP", {Empresa("Empresa:")},
                       {"Consulta de Verbas Não de Todas as Empresas", "Consulta de Verbas Não da Empresa: ", "", ""}));
    d.push_back(Membro(T::Nao, "TfrLancaVerbasNaoCol", "TfrConsultaLancVerbasNaoCol", "",
                       "Lançamento de verbas não para colaborador", "Verbas não do colaborador",
                       "Consulta de verbas associadas &NÃO dos colaboradores", "KPXF_EMP_TVNCOL", "COL",
                       {Empresa("* Empresa:"), Colaborador()},
                       {"Consulta de Verbas Não de Todos os Colaboradores de Todas as Empresas",
                        "Consulta de Verbas Não de Todos os Colaboradores da Empresa: ",
                        "Consulta de Verbas Não do Colaborador: ", " da empresa: "}));
    // The order of the pairs is the order in which missing keys are named. edCodVer is not one of
    // the entity keys in chaves, so this list can hold edits that chaves does not.
    d.back().chavesAvisadas = {{"edCODEMP", "Empresa não informada!"},
                               {"edCODCOL", "Colaborador não informado!"},
                               {"edCodVer", "Verba não informada!"}};
    d.push_back(Membro(T::Nao, "TfrLancaVerbasNaoCusto", "TfrConsultaLancVerbasNaoCusto", "",
                       "Lançamento de verbas não para centros de custos", "Verbas não do centro de custo",
                       "Consulta de verbas associadas &NÃO dos centros custo", "KPXF_CUSTOS_TVNCUSTO", "CUSTO",
                       {PlanoCentros(), CentroCusto()},
                       {"Consulta de Verbas Não de Todos Centros de Custos de Todos os Planos",
                        "Consulta de Verbas Não de Todos os Centros de Custos do Plano: ",
                        "Consulta de Verbas Não do Centro de Custo: ", " do Plano: "}));
    d.push_back(Membro(T::Nao, "TfrLancaVerbasNaoFuc", "TfrConsultaLancVerbasNaoFuc", "",
                       "Lançamento de verbas não para função", "Verbas não da função",
                       "Consulta de lançamentos das verbas &NÃO de função", "KPXF_FUNCOES_TVNFUC", "FUC",
                       {PlanoFuncoes(), Funcao()},
                       {"Consulta de Verbas Não de Todas as Funções de Todos os Planos",
                        "Consulta de Verbas Não de Todas as Funções do Plano: ", "Consulta de Verbas Não da Função: ",
                        " do Plano: "}));
    d.push_back(Membro(T::Nao, "TfrLancaVerbasNaoPRes", "TfrConsultaLancVerbasNaoPRes", "",
                       "Lançamento de verbas não para preparação de rescisão", "Verbas não da preparação de rescisão",
                       "Consulta de lançamentos das verbas &NÃO de preparação de rescisão", "KPXF_BASE_TVNPRES", "PRES",
                       {Preparacao(3)},
                       {"Consulta de Verbas Não de Todas Preparações de Rescisão",
                        "Consulta de Verbas Não da Preparação de Rescisão: ", "", ""}));
    // Replaces the default text, which the other members keep; Membro has no parameter for it, so
    // it is set after the push.
    d.back().caption13 = "Não considerar a verba para 13º (Adiantamento, Salário, Complemento)";

    d.push_back(DoAutonomo(T::Sim));
    d.push_back(DoAutonomo(T::Nao));
    return d;
}

}  // namespace

// The list is built on the first call, and C++ makes that initialization safe against concurrent
// first calls. The vector is const and lives until the program ends, so references to its elements
// stay valid; the manager relies on this when it keeps a pointer to its descriptor.
const std::vector<TDescritorVerbas>& DescritoresVerbas() {
    static const std::vector<TDescritorVerbas> descritores = Monta();
    return descritores;
}

// Scans the list and returns the first member whose entry screen or consult has this name, so
// TfrLancaVerbasSimCol and tfrconsultalancverbassimcol give the same descriptor. Copy dialogs and
// the processo class are not compared: TfrCopiaVerbasSimCol ends in the Error.
const TDescritorVerbas& DescritorVerbas(std::string_view classe) {
    for (const TDescritorVerbas& d : DescritoresVerbas()) {
        if (ToUpper(d.tela) == ToUpper(classe) || ToUpper(d.consulta) == ToUpper(classe)) return d;
    }
    // A reference cannot stand for "not found", so an unknown name has to leave by an exception.
    throw Error("Nenhuma tela de verbas se chama " + std::string(classe));
}

}  // namespace pm
