#include "obligations/monthly/TfrExportacaoEmpregadorWeb.h"

#include "obligations/monthly/RegrasEmpregadorWeb.h"
#include "obligations/monthly/TExportacaoEmpregadorWebMgr.h"
#include "platform/core/Texts.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TComboBox.h"
#include "platform/ui/TLabel.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TPackages_Padrao_VEK.h"

namespace pm {

namespace {

constexpr const char* kConsulta = "TfrConsultaExportacaoEmpregadorWeb";

// What the screen tells of the kinds that are not exported (items 1 and 2) and of "Reduzir vigência".
const char* Explicacao(int item) {
    switch (item) {
        case 1:
            return "^Cancelamento do acordo - ^Acordos enviados indevidamente, que não devem existir. \r\r^A funcionalidade de "
                   "^Cancelamento possibilita o empregador cancelar um acordo já  realizado, independente do motivo. ^Isso "
                   "significa que tanto um acordo de suspensão, quanto um acordo de redução de jornada e salário perderão "
                   "totalmente a validade. Caso o acordo seja ^Cancelado, suas parcelas também serão canceladas e se parcelas já "
                   "tiverem sido pagas e/ou emitidas para serem pagas, deverão ter seus valores devolvidos. \r\r^Caso deseje "
                   "realizar o cancelamento de um acordo, deverá excluir no sistema o acordo de suspensão ou redução de jornada "
                   "e salário e cancelar de forma manual e individual diretamente no portal do \"^Empregador ^Web\" na "
                   "funcionalidade “^Cancelar” existente no portal do ^Empregador ^Web. \r\r^Menu: ^Benefício ^Emergencial ==> "
                   "^Consultar ==> ^Digite o ^CPF do trabalhador no campo apresentado na tela ==> ^Clique no nome do "
                   "trabalhador que deseja ^Cancelar o acordo ==> ^Selecione a opção ^Cancelar.";
        case 2:
            return "^Prorrogação de acordo: \r\r^A funcionalidade de prorrogação possibilitará estender o tempo (prazo) de um "
                   "acordo. ^Por exemplo, o empregador pode verificar que precisará ficar mais um mês com o contrato suspenso "
                   "ou reduzido do colaborador.\r\r^A prorrogação poderá ser efetuada de duas formas: \r\r1 - ^Geração pelo "
                   "sistema e em lote  (^Novo acordo) - ^Incluir no sistema um novo acordo com as novas datas, gerar o arquivo "
                   "de exportação com a opção “^Cadastrar novo acordo” e importar este arquivo no portal do ^Empregador ^Web "
                   "na opção “^Cadastro”. \r\r2 - ^De forma manual no ^Empregador ^Web (alterando o acordo existente) - "
                   "^Alterar a data fim do acordo já existente no sistema, e realizar de forma manual e individual no portal do "
                   "^Empregador ^Web na funcionalidade de “^Prorrogar”. ^Menu: ^Benefício ^Emergencial ==> ^Consultar ==> "
                   "^Digite o ^CPF do trabalhador no campo apresentado na tela ==> ^Clique no nome do trabalhador que deseja "
                   "prorrogar o tempo do acordo ==> ^Selecione a opção ^Prorrogar.";
        default:
            return "^Reduzir ^Vigência: \r\r^A funcionalidade de redução de vigência possibilitará antecipar o fim de um "
                   "acordo ativo. ^É utilizada em virtude do retorno antecipado ao trabalho ou para utilização de outro tipo "
                   "de acordo ou ainda outras eventualidades que venham a ocorrer (férias, desligamentos, afastamentos). "
                   "\r\r^Através dessa exportação, poderá ser efetuada a redução da vigência de um acordo de suspensão ou "
                   "redução de jornada e salário em lote direto pelo sistema.\r\r^Primeiro deve ser efetuada a redução da "
                   "vigência do acordo de suspensão ou redução de jornada e salário, depois gerar o arquivo de exportação com a "
                   "opção “^Reduzir vigência” e importar este arquivo no portal do ^Empregador ^Web na opção "
                   "“^Redução”.\r\r^É importante ressaltar que esta funcionalidade de redução também está disponível pelo "
                   "portal do ^Empregador ^Web de forma manual e individual.";
    }
}

std::string DataTexto(const TDAOField& campo) { return campo.IsNull() ? std::string() : campo.AsDate().ToString(); }

std::string TextoDe(const TDAOField& campo) { return std::string(Trim(campo.AsString())); }

std::string SoDigitos(std::string_view texto) {
    std::string d;
    for (char c : texto)
        if (c >= '0' && c <= '9') d += c;
    return d;
}

// The percentage as it is stored, without the zeros of its unused decimals: 20 -> "20", 24,5 -> "24,5".
std::string PercentualGravado(Currency percentual) {
    std::string texto = percentual.ToString(4, false);
    while (!texto.empty() && texto.back() == '0') texto.pop_back();
    if (!texto.empty() && texto.back() == ',') texto.pop_back();
    return texto;
}

}  // namespace

TfrExportacaoEmpregadorWeb::TfrExportacaoEmpregadorWeb(TComponent* owner) : TfrExportacaoEmpregadorWebPadrao(owner) {
    lbTipoArquivo = Add<TLabel>("lbTipoArquivo");
    lbTipoArquivo->SetCaption("Tipo de arquivo:");
    cbTipoArquivo = Add<TComboBox>("cbTipoArquivo");
    cbTipoArquivo->SetStyle(TComboBoxStyle::csDropDownList);
    for (const char* item : {"Cadastrar novo acordo", "Cancelamento", "Prorrogação", "Reduzir vigência"}) cbTipoArquivo->Items().Add(item);
    cbTipoArquivo->OnExit = Method(this, &TfrExportacaoEmpregadorWeb::cbTipoArquivoExit);
    infDOC = Add<TLabel>("infDOC");
    infDOC->SetParent(gbFiltro);
    // clang-format off
    infDOC->SetCaption(std::string("Este campo é um filtro de exportação do arquivo.") + "\r" +
                       "Somente serão exportados acordos iniciados nas datas informadas nos campos De/ até." + "\r" +
                       "Os acordos precisam ser iniciados em uma data dentro do período informado neste campo.");
    // clang-format on
    spConsulta = Add<TSpeedButton>("spConsulta");
    spConsulta->SetHint("Consultar");
    spConsulta->OnClick = Method(this, &TfrExportacaoEmpregadorWeb::spConsultaClick);
}

void TfrExportacaoEmpregadorWeb::FormShow() {
    TfrExportacaoEmpregadorWebPadrao::FormShow();
    cbTipoArquivo->SetItemIndex(0);
    spConsulta->SetVisible(TPackagesUtil::Disponivel(kConsulta, *this));
}

void TfrExportacaoEmpregadorWeb::cbTipoArquivoExit(TObject*) {
    if (cbTipoArquivo->GetExitAcima()) return;
    const int item = cbTipoArquivo->ItemIndex();
    if (item >= 1 && item <= 3) DlgInfOk(this, Explicacao(item));
}

void TfrExportacaoEmpregadorWeb::spConsultaClick(TObject*) {
    TListaObj lista;
    lista.Add(edCodEmp);
    TPackagesUtil::CarregaFormParams(kConsulta, this, lista);
}

bool TfrExportacaoEmpregadorWeb::PodeIniciarProcesso() {
    const int item = cbTipoArquivo->ItemIndex();
    if (item == 1 || item == 2) {
        DlgInfOk(this, Explicacao(item));
        return false;
    }
    FTipoArquivo = item < 0 ? 0 : item;
    return TfrExportacaoEmpregadorWebPadrao::PodeIniciarProcesso();
}

void TfrExportacaoEmpregadorWeb::DadosTrabalhador() {
    TfrExportacaoEmpregadorWebPadrao::DadosTrabalhador();
    if (FTipoArquivo == 3) DadosReduzirVigencia();
    else DadosNovoAcordo();
    if (FExisteErro || !CamposAceitos()) return;
    const std::string chave = std::to_string(FExportacao->FN("BDCODEMP").AsInteger()) + ";" + FTrabalhador.CPFTrabalhador;
    if (ExisteCPF()) {
        FListaRegistrosAux.push_back(FormataStr());
        Informativo("Colaboradores exportados no arquivo",
                    "Colaborador: " + std::to_string(FExportacao->FN("BDCODCOL").AsInteger()) + " - " +
                        TextoDe(FExportacao->FN("BDNOMCOL")) + "." +
                        " Este colaborador possuí mais de um processo de redução/suspensão, conforme leiaute do BEm foi gerado "
                        "um arquivo para cada processo.");
    } else {
        FListaRegistros.push_back(FormataStr());
        FListaCPFCol.insert(chave);
    }
}

void TfrExportacaoEmpregadorWeb::DadosInscricao() {
    TTrabalhadorEmpregadorWeb& t = FTrabalhador;
    const std::string inscricao = TextoDe(FExportacao->FN("BDCNPJEMP"));
    // An 11-digit registration is a person's CPF, which the portal does not take as employer.
    if (const auto tipo = empregadorweb::TipoInscricao(inscricao)) t.TipoInscricao = *tipo;
    else ErroTrabalhador("Tipo de inscrição inválido.", true);
    t.CNPJ_CEI = SoDigitos(inscricao);
    if (t.CNPJ_CEI.empty()) ErroTrabalhador("A inscrição da empresa não pode ser vazia.", true);
    t.CNO = TextoDe(FExportacao->FN("BDCNOEMP"));
    t.DataAdmissao = DataTexto(FExportacao->FN("BDDATAADMCOL"));
    if (t.DataAdmissao.empty()) ErroTrabalhador(" A data de admissão não pode ser vazia.");
    t.CPFTrabalhador = SoDigitos(TextoDe(FExportacao->FN("BDCPFCOL")));
    if (t.CPFTrabalhador.empty()) ErroTrabalhador(" O CPF do colaborador não pode ser vazio.");
    // the portal takes only employees of the programme: without these the worker cannot be told one
    if (FExportacao->FN("BDCATEGORIAESOCIAL").IsNull())
        ErroTrabalhador(" O colaborador não possui dados de FGTS/GPS (categoria do eSocial) cadastrados.");
    if (FExportacao->FN("BDCODCLA").IsNull() || FExportacao->FN("BDGRUPOCLA").IsNull())
        ErroTrabalhador(" O colaborador não possui classe de vínculo cadastrada.");
}

void TfrExportacaoEmpregadorWeb::DadosNovoAcordo() {
    TTrabalhadorEmpregadorWeb& t = FTrabalhador;
    DadosInscricao();
    t.PIS_PASEPTrabalhador = SoDigitos(TextoDe(FExportacao->FN("BDPISCOL")));
    if (t.PIS_PASEPTrabalhador.empty()) ErroTrabalhador(" O PIS/PASEP do colaborador não pode ser vazio.");
    const std::string nome = TextoDe(FExportacao->FN("BDNOMCOL"));
    t.NomeTrabalhador = empregadorweb::PrimeirosCaracteres(nome, 80);
    if (t.NomeTrabalhador.empty()) ErroTrabalhador(" O nome do colaborador não pode ser vazio.");
    const std::string mae = TextoDe(FExportacao->FN("BDNOMMAECOL"));
    t.NomeMaeTrabalhador = mae.empty() ? "Não informado" : empregadorweb::PrimeirosCaracteres(mae, 80);
    t.DataNascimentoTrabalhador = DataTexto(FExportacao->FN("BDDATANASCCOL"));
    if (t.DataNascimentoTrabalhador.empty()) ErroTrabalhador(" A data de nascimento do colaborador não pode ser vazia.");
    t.TipoAdesao = std::to_string(FExportacao->FN("BDTIPOADESAO").AsInteger());
    t.DataAcordo = DataTexto(FExportacao->FN("BDDATAINIREDSAL"));
    if (t.DataAcordo.empty()) ErroTrabalhador(" A data de acordo não pode ser vazia.");
    if (t.TipoAdesao == "1") {
        const Currency percentual = FExportacao->FN("BDPERCREDSAL").AsCurrency();
        if (percentual.IsZero()) {
            ErroTrabalhador(" O percentual de redução para quando o tipo de adesão for Redução da carga horária não pode ser vazio.");
        } else if (const auto faixa = empregadorweb::FaixaReducao(percentual)) {
            t.PercReducaoCargaHoraria = *faixa;
        } else {
            ErroTrabalhador(" O percentual de redução informado é de " + PercentualGravado(percentual) +
                            "%. O percentual mínimo de redução para o Benefício Extraordinário Mensal é de 25%.");
        }
    }
    t.MesesDuracao = GetMesesDuracao();
    t.CodigoBanco = TextoDe(FExportacao->FN("BDCODFEBRABAN"));
    t.AgenciaBancaria = TextoDe(FExportacao->FN("BDCODAGBAN"));
    if (!t.AgenciaBancaria.empty() && t.CodigoBanco.empty())
        // clang-format off
        ErroTrabalhador(" O preenchimento deste campo é opcional. Caso esteja preenchido ele torna obrigatório que seja informado o código do banco.");
        // clang-format on
    if (t.AgenciaBancaria.size() > 4) ErroTrabalhador(" O número da agência bancária não pode ser maior que quatro caracteres.");
    t.DVAgenciaBancaria = TextoDe(FExportacao->FN("BDCODAGBANDV"));
    t.ContaBancaria = TextoDe(FExportacao->FN("BDCTADEPCOL"));
    t.DVContaBancaria = TextoDe(FExportacao->FN("BDDIGCTADEPCOL"));
    t.TipoConta = TextoDe(FExportacao->FN("BDTIPOCTACOL"));
    t.UltimoSalario = GetSalario(0);
    t.PenultimoSalario = GetSalario(1);
    t.AntepenultimoSalario = GetSalario(2);
    VerificaBanco();
}

void TfrExportacaoEmpregadorWeb::DadosReduzirVigencia() {
    TTrabalhadorEmpregadorWeb& t = FTrabalhador;
    DadosInscricao();
    t.DataAcordo = DataTexto(FExportacao->FN("BDDATAINIREDSAL"));
    if (t.DataAcordo.empty()) ErroTrabalhador(" A data de acordo não pode ser vazia.");
    t.DataAntecipacao = DataTexto(FExportacao->FN("BDDATAFIMREDSAL"));
}

bool TfrExportacaoEmpregadorWeb::CamposAceitos() {
    const std::vector<std::string> campos = Campos();
    const auto& titulos = empregadorweb::Titulos(FTipoArquivo);
    for (size_t i = 0; i < campos.size(); ++i) {
        if (empregadorweb::CampoAceito(campos[i])) continue;
        ErroTrabalhador(" O campo \"" + titulos[i] + "\" contém aspas duplas ou quebra de linha, que o arquivo do ^Empregador ^Web não aceita.");
        return false;
    }
    return true;
}

}  // namespace pm
