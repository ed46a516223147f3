#include "frame/verbas/nao/TfrCadVerbasNao.h"

#include "platform/core/Error.h"
#include "platform/core/Texts.h"
#include "platform/db/DbContext.h"
#include "platform/db/DbRows.h"
#include "platform/db/SqlIdentifier.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/EAbort.h"
#include "platform/ui/TCheckBox.h"
#include "platform/ui/TEdit_Competencia_VEK.h"
#include "platform/ui/TLabel.h"
#include "platform/ui/TMemo.h"
#include "platform/vekcontrols/TControleUsuario.h"
#include "platform/vekcontrols/TEdit_Codigo_Search_VEK.h"
#include "platform/vekcontrols/TLogEvent.h"

namespace pm {

namespace {

// Room for a few lines of a formula.
constexpr int kAlturaFormula = 110;

// A flag as the table keeps it, as a person reads it.
bool Marcado(const DbValue& valor) {
    if (valor.IsNull()) return false;
    const std::string texto = ToUpper(Trim(valor.AsString()));
    return texto == "TRUE" || texto == "SIM";
}

std::string Competencia(int yyyymm) {
    const std::string texto = std::to_string(yyyymm);
    if (yyyymm == 0 || texto.size() != 6) return TfrCadVerbasNao::kCompetenciaVazia;
    return texto.substr(4, 2) + "/" + texto.substr(0, 4);
}

}  // namespace

TfrCadVerbasNao::TfrCadVerbasNao(TComponent* owner, const TMembroVN& membro, int64_t plano, int64_t codigo, std::string nome)
    : TfrCadastro_Padrao_VEK(owner), membro_(&membro), plano_(plano), codigo_(codigo) {
    SetCaption(membro.prefixoTitulo + CaptionPart(std::to_string(codigo), nome));
    SetKeyPreview(true);
    for (TSpeedButton* oculto : {spNovo, spConsulta, spCancelar}) oculto->SetVisible(false);
    spOK->OnClick = Method(this, &TfrCadVerbasNao::spOKClick);
    spExcluir->OnClick = Method(this, &TfrCadVerbasNao::spExcluirClick);
    spNovo->OnClick = Method(this, &TfrCadVerbasNao::spNovoClick);
    spPrimeiro->OnClick = [this](TObject*) { Navega(0); };
    spAnterior->OnClick = [this](TObject*) { Navega(dbgVerbasNao->RegistroAtual() - 1); };
    spProximo->OnClick = [this](TObject*) { Navega(dbgVerbasNao->RegistroAtual() + 1); };
    spUltimo->OnClick = [this](TObject*) { Navega(dbgVerbasNao->RegistroCount() - 1); };

    lbCodVerba = Add<TLabel>("lbCodVerba");
    lbCodVerba->SetCaption("* Verba:");
    edCodVerba = Add<TEdit_Codigo_Search_VEK>("edCodVerba");
    edCodVerba->SetPesquisa("KPX_BASE_TVERBAS", "BDCODVER", "BDDESCVER");
    edCodVerba->SetMaxLength(6);
    edCodVerba->OnExit = Method(this, &TfrCadVerbasNao::edCodVerbaExit);
    spConsulta_Verbas = Add<TSpeedButton>("spConsulta_Verbas", tbPadrao);
    spConsulta_Verbas->SetCaption("Verbas");
    spConsulta_Verbas->SetHint("Consultar verbas (F9)");
    spConsulta_Verbas->OnClick = [this](TObject*) { edCodVerba->AbreConsulta(); };
    lbRefInicial = Add<TLabel>("lbRefInicial");
    lbRefInicial->SetCaption("Referência inicial:");
    edRefInicial = Add<TEdit_Competencia_VEK>("edRefInicial");
    lbRefFinal = Add<TLabel>("lbRefFinal");
    lbRefFinal->SetCaption("Referência final:");
    edRefFinal = Add<TEdit_Competencia_VEK>("edRefFinal");
    ckFerias = Add<TCheckBox>("ckFerias");
    ckFerias->SetCaption("Férias");
    ck13Salario = Add<TCheckBox>("ck13Salario");
    ck13Salario->SetCaption("13º Salário");
    lbFormula = Add<TLabel>("lbFormula");
    lbFormula->SetCaption("Fórmula:");
    phleFormula = Add<TMemo>("phleFormula");
    // The editor, the grid and the memo of the row's formula share the window.
    phleFormula->SetHeight(kAlturaFormula);
    dbgVerbasNao = Add<TGrid_Padrao_VEK>("dbgVerbasNao");
    dbgVerbasNao->OnMostraDado = Method(this, &TfrCadVerbasNao::dbgVerbasNaoMostraDado);
    dbgVerbasNao->OnMudaRegistro = [this](TObject*, int registro) { SetDados(registro); };
    dbgVerbasNao->OnEnter = [this](TObject*) { spOK->SetEnabled(false); };
    dbgVerbasNao->OnDblClick = [this](TObject*) {
        SetDados(dbgVerbasNao->RegistroAtual());
        if (edCodVerba->CanFocus()) edCodVerba->SetFocus();
    };
    lbMostraFormula = Add<TLabel>("lbMostraFormula");
    lbMostraFormula->SetCaption("Fórmula");
    mmMostraFormula = Add<TMemo>("mmMostraFormula");
    mmMostraFormula->SetReadOnly(true);
    mmMostraFormula->SetHeight(kAlturaFormula);
}

void TfrCadVerbasNao::PreencheCampos(TCamposVN& campos) const {
    const std::string sufixo = membro_->sufixo;
    campos.Tabela = membro_->tabela;
    campos.CampoCodigoPlano = membro_->campoPlano;
    campos.CampoCodigoChave = membro_->campoChave;
    campos.CodigoPlano = membro_->TemPlano() ? plano_ : 0;
    campos.CodigoChave = codigo_;
    campos.CodigoVerba = "BDCODVER";
    campos.ReferenciaInicial = "BDREFINIVN" + sufixo;
    campos.ReferenciaFinal = "BDREFFIMVN" + sufixo;
    campos.Formula = "BDDESCCOND" + sufixo;
    campos.Ferias = "BDFERIASVN" + sufixo;
    campos.DecimoTerceiro = "BD13VN" + sufixo;
}

void TfrCadVerbasNao::CondicoesEntidade(std::string& sql, DbParams& params) const {
    const TCamposVN& c = *campos_;
    if (!c.CampoCodigoPlano.empty()) {
        sql += " and V." + c.CampoCodigoPlano + " = ?";
        params.emplace_back(c.CodigoPlano);
    }
    sql += " and V." + c.CampoCodigoChave + " = ?";
    params.emplace_back(c.CodigoChave);
}

SqlCommand TfrCadVerbasNao::ConsultaDoMapa() const {
    const TCamposVN& c = *campos_;
    std::string colunas = "V." + c.CodigoVerba + ", VER.BDDESCVER, V." + c.ReferenciaInicial + ", V." + c.ReferenciaFinal +
                          ", V." + c.Ferias + ", V." + c.DecimoTerceiro;
    std::string ordem = "V." + c.CodigoVerba + ", V." + c.ReferenciaInicial + ", V." + c.ReferenciaFinal;
    // The whole stored key, so that a row is written and deleted alone.
    for (const std::string& chave : comandos_->GetPKColumns()) {
        if (SameIdentifier(chave, c.CodigoVerba) || SameIdentifier(chave, c.ReferenciaInicial)) continue;
        colunas += ", V." + chave;
        ordem += ", V." + chave;
    }
    SqlCommand consulta{"select " + colunas + ", V." + c.Formula + " from " + c.Tabela +
                            " V left join KPX_BASE_TVERBAS VER on VER.BDCODVER = V." + c.CodigoVerba + " where 1 = 1",
                        {}};
    CondicoesEntidade(consulta.sql, consulta.params);
    consulta.sql += " order by " + ordem;
    return consulta;
}

void TfrCadVerbasNao::FormCreate() {
    TfrCadastro_Padrao_VEK::FormCreate();
    campos_ = std::make_unique<TCamposVN>();
    SetCamposTabela(*campos_);
    try {
        comandos_ = SetDAOFactory();
    } catch (const std::exception& erro) {
        throw Error(std::string(erro.what()) + " O Método \"SetDAOFactory\" deve ser implementado na consulta !");
    }
    try {
        listagem_ = SetDAOFactoryCons();
        std::vector<TColunaGrid> colunas{{campos_->CodigoVerba, "Verba", 0},
                                         {"BDDESCVER", "Descrição da verba"},
                                         {campos_->ReferenciaInicial, "Referência inicial", 0},
                                         {campos_->ReferenciaFinal, "Referência final", 0},
                                         {campos_->Ferias, "Férias"},
                                         {campos_->DecimoTerceiro, "13º Salário"}};
        for (const std::string& chave : comandos_->GetPKColumns()) {
            if (!SameIdentifier(chave, campos_->CodigoVerba) && !SameIdentifier(chave, campos_->ReferenciaInicial))
                colunas.push_back({chave, chave, 0, false, false});
        }
        // The condition is read in the memo below the grid, not in a column.
        colunas.push_back({campos_->Formula, "Fórmula", 2, false, false});
        dbgVerbasNao->SetColunas(std::move(colunas));
        AbreListagem();
    } catch (const std::exception&) {
        throw Error("O Método \"SetDAOFactoryCons\" deve ser implementado na consulta !");
    }
}

void TfrCadVerbasNao::AbreListagem() {
    const SqlCommand consulta = GetSqlConsulta();
    listagem_->CommandText(consulta.sql, CommandMode::Open, consulta.params);
    dbgVerbasNao->Carrega(*listagem_);
}

void TfrCadVerbasNao::FormShow() {
    TfrCadastro_Padrao_VEK::FormShow();
    // An entity of 0 is no entity: its rows would belong to nobody.
    if (campos_->CodigoChave == 0 || (!campos_->CampoCodigoPlano.empty() && campos_->CodigoPlano == 0)) {
        DlgInfOk(this, kSemEntidade);
        Abort();
    }
    if (TControleUsuario::getPermissoes(*this, ClassName()).Empty()) {
        DlgWarOk(this, "Usuário sem permissão de acesso a esta tela!");
        Abort();
    }
    spExcluir->SetEnabled(true);
    spOK->SetEnabled(false);
    SetDados(dbgVerbasNao->RegistroAtual());
    if (edCodVerba->CanFocus()) edCodVerba->SetFocus();
}

void TfrCadVerbasNao::SetDados(int registro) {
    try {
        const TCamposVN& c = *campos_;
        auto valor = [&](const std::string& coluna) -> DbValue { return dbgVerbasNao->Valor(registro, coluna); };
        const DbValue& verba = valor(c.CodigoVerba);
        edCodVerba->SetText(verba.IsNull() ? std::string() : verba.AsString());
        edCodVerba->AtualizaDescricao();
        const DbValue& inicial = valor(c.ReferenciaInicial);
        edRefInicial->SetData_AnoMesBD(inicial.IsNull() ? 0 : inicial.AsInt32());
        const DbValue& final = valor(c.ReferenciaFinal);
        edRefFinal->SetData_AnoMesBD(final.IsNull() ? 0 : final.AsInt32());
        ckFerias->SetChecked(Marcado(valor(c.Ferias)));
        ck13Salario->SetChecked(Marcado(valor(c.DecimoTerceiro)));
        const DbValue& formula = valor(c.Formula);
        const std::string texto = formula.IsNull() ? std::string() : formula.AsString();
        phleFormula->SetText(texto);
        mmMostraFormula->SetText(texto);
    } catch (const std::exception& erro) {
        throw Error(std::string(erro.what()) + ". Verifique se os campos atribuídos a tabela estão corretos !");
    }
}

void TfrCadVerbasNao::dbgVerbasNaoMostraDado(TObject*, const std::string& coluna, const DbValue& valor, std::string& texto) {
    const TCamposVN& c = *campos_;
    const std::string nome = ToUpper(coluna);
    if (nome.find(ToUpper(c.ReferenciaInicial)) != std::string::npos ||
        nome.find(ToUpper(c.ReferenciaFinal)) != std::string::npos) {
        texto = Competencia(valor.IsNull() ? 0 : valor.AsInt32());
    } else if (nome.find(ToUpper(c.Ferias)) != std::string::npos ||
               nome.find(ToUpper(c.DecimoTerceiro)) != std::string::npos) {
        texto = Marcado(valor) ? "Sim" : "Não";
    }
}

void TfrCadVerbasNao::edCodVerbaExit(TObject*) { spOK->SetEnabled(edCodVerba->ValorInteger() != 0); }

void TfrCadVerbasNao::Navega(int registro) {
    if (registro < 0 || registro >= dbgVerbasNao->RegistroCount()) return;
    if (registro == dbgVerbasNao->RegistroAtual()) {
        SetDados(registro);
        return;
    }
    dbgVerbasNao->SelecionaRegistro(registro);
}

SqlCommand TfrCadVerbasNao::ChaveDoRegistro(int registro) const {
    SqlCommand chave;
    for (const std::string& coluna : comandos_->GetPKColumns()) {
        chave.sql += (chave.sql.empty() ? "" : " and ") + coluna + " = ?";
        chave.params.push_back(dbgVerbasNao->Valor(registro, coluna));
    }
    return chave;
}

std::vector<std::string> TfrCadVerbasNao::LinhasLog(const char* titulo) const {
    return {titulo,
            lbCodVerba->Caption() + " " + edCodVerba->Text() + " - " + edCodVerba->Descricao(),
            lbRefInicial->Caption() + " " + Competencia(edRefInicial->GetData_AnoMesBD()),
            lbRefFinal->Caption() + " " + Competencia(edRefFinal->GetData_AnoMesBD()),
            ckFerias->Caption() + ": " + (ckFerias->Checked() ? "Sim" : "Não"),
            ck13Salario->Caption() + ": " + (ck13Salario->Checked() ? "Sim" : "Não"),
            lbFormula->Caption() + " " + phleFormula->Text()};
}

void TfrCadVerbasNao::Grava(const SqlCommand& comando, int tipoLog, const std::vector<std::string>& linhas,
                            const char* falha) {
    DbContext& db = Servico<DbContext>();
    Transaction t(db.Connection(), db.WriteOptions());
    try {
        t.Execute(comando.sql, comando.params);
    } catch (const std::exception& erro) {
        throw Error(std::string(falha) + "\r" + erro.what());
    }
    TLogEvent log(this, campos_->Tabela, tipoLog);
    if (!campos_->CampoCodigoPlano.empty()) log.SetDadosPrincipais(campos_->CampoCodigoPlano, campos_->CodigoPlano);
    log.SetDadosPrincipais(campos_->CampoCodigoChave, campos_->CodigoChave);
    log.AddAcao(linhas);
    const SqlCommand auditoria = log.ComandoLogger();
    t.Execute(auditoria.sql, auditoria.params);
    t.Commit();
}

void TfrCadVerbasNao::spOKClick(TObject*) {
    const TCamposVN& c = *campos_;
    const int verba = edCodVerba->ValorInteger();
    if (verba == 0) {
        DlgInfOk(this, "Verba não informada!");
        return;
    }
    if (!edRefInicial->ValidaData() || !edRefFinal->ValidaData()) {
        DlgWarOk(this, "Data inválida!");
        return;
    }
    const int inicial = edRefInicial->GetData_AnoMesBD(), final = edRefFinal->GetData_AnoMesBD();
    if (final != 0 && final < inicial) {
        DlgWarOk(this, "A referência final não pode ser anterior à referência inicial!");
        return;
    }
    const std::string ferias = ckFerias->Checked() ? "TRUE" : "FALSE", decimo = ck13Salario->Checked() ? "TRUE" : "FALSE";
    const std::string formula = phleFormula->Text();

    // The rows of this verba and competences, by their stored key.
    const std::vector<std::string> pk = comandos_->GetPKColumns();
    std::string colunasChave;
    for (const std::string& coluna : pk) colunasChave += (colunasChave.empty() ? "V." : ", V.") + coluna;
    std::string existe = "select " + colunasChave + " from " + c.Tabela + " V where V." + c.CodigoVerba + " = ?";
    DbParams params{verba};
    CondicoesEntidade(existe, params);
    existe += " and coalesce(V." + c.ReferenciaInicial + ", 0) = ? and coalesce(V." + c.ReferenciaFinal + ", 0) = ?";
    params.emplace_back(inicial);
    params.emplace_back(final);
    try {
        comandos_->CommandText(existe + " order by " + colunasChave, CommandMode::Open, params);
    } catch (const std::exception& erro) {
        throw Error(std::string("Problemas com o comando de consulta de chave primária na tabela !\r") + erro.what());
    }

    const TPermissoes permissoes = TControleUsuario::getPermissoes(*this, ClassName());
    if (!comandos_->IsEmpty()) {
        if (!permissoes.Altera()) {
            DlgWarOk(this, "Usuário sem permissão para alterar registros nesta tela!");
            return;
        }
        // The row shown when it is one of them, else the first.
        const int mostrado = dbgVerbasNao->RegistroAtual();
        for (comandos_->First(); !comandos_->Eof(); comandos_->Next()) {
            bool mesmo = mostrado >= 0;
            for (size_t i = 0; i < pk.size() && mesmo; ++i) mesmo = comandos_->FN(pk[i]).Value().SameAs(dbgVerbasNao->Valor(mostrado, pk[i]));
            if (mesmo) break;
        }
        if (comandos_->Eof()) comandos_->First();
        SqlCommand update{"update " + c.Tabela + " set " + c.Ferias + " = ?, " + c.DecimoTerceiro + " = ?, " + c.Formula +
                              " = ? where ",
                          {ferias, decimo, formula}};
        for (size_t i = 0; i < pk.size(); ++i) {
            update.sql += (i ? " and " : "") + pk[i] + " = ?";
            update.params.push_back(comandos_->FN(pk[i]).Value());
        }
        Grava(update, taAlteracao, LinhasLog("[Alteração]"), "Problemas com o comando de alteração na tabela !");
    } else {
        if (!permissoes.Inclui()) {
            DlgWarOk(this, "Usuário sem permissão para incluir registros nesta tela!");
            return;
        }
        std::string colunas = c.CodigoVerba;
        DbParams valores{verba};
        if (!c.CampoCodigoPlano.empty()) {
            colunas += ", " + c.CampoCodigoPlano;
            valores.emplace_back(c.CodigoPlano);
        }
        colunas += ", " + c.CampoCodigoChave + ", " + c.ReferenciaInicial + ", " + c.ReferenciaFinal + ", " + c.Ferias +
                   ", " + c.DecimoTerceiro + ", " + c.Formula;
        for (const DbValue& v : {DbValue(c.CodigoChave), DbValue(inicial), DbValue(final), DbValue(ferias), DbValue(decimo),
                                 DbValue(formula)})
            valores.push_back(v);
        std::string marcas;
        for (size_t i = 0; i < valores.size(); ++i) marcas += i ? ", ?" : "?";
        Grava({"insert into " + c.Tabela + " (" + colunas + ") values (" + marcas + ")", valores}, taInclusao,
              LinhasLog("[Inclusão]"), "Problemas com o comando de inserção na tabela !");
    }
    AbreListagem();
    // The row written is the one shown.
    for (int r = 0; r < dbgVerbasNao->RegistroCount(); ++r) {
        if (dbgVerbasNao->Valor(r, c.CodigoVerba).AsInt32() == verba &&
            (dbgVerbasNao->Valor(r, c.ReferenciaInicial).IsNull() ? 0 : dbgVerbasNao->Valor(r, c.ReferenciaInicial).AsInt32()) == inicial &&
            (dbgVerbasNao->Valor(r, c.ReferenciaFinal).IsNull() ? 0 : dbgVerbasNao->Valor(r, c.ReferenciaFinal).AsInt32()) == final) {
            Navega(r);
            break;
        }
    }
    if (dbgVerbasNao->CanFocus()) dbgVerbasNao->SetFocus();
}

void TfrCadVerbasNao::spExcluirClick(TObject*) {
    const int registro = dbgVerbasNao->RegistroAtual();
    if (registro >= 0 && !TControleUsuario::getPermissoes(*this, ClassName()).Exclui()) {
        DlgWarOk(this, "Usuário sem permissão para excluir registros nesta tela!");
        return;
    }
    if (DlgConfSimNao(this, "Deseja realmente excluir ?") == mrYes && registro >= 0) {
        SetDados(registro);
        SqlCommand apaga = ChaveDoRegistro(registro);
        apaga.sql = "delete from " + campos_->Tabela + " where " + apaga.sql;
        Grava(apaga, taExclusao, LinhasLog("[Exclusão]"), "Problemas com o comando de deleção na tabela !");
    }
    AbreListagem();
    if (dbgVerbasNao->CanFocus()) dbgVerbasNao->SetFocus();
    SetDados(dbgVerbasNao->RegistroAtual());
    spOK->SetEnabled(false);
}

void TfrCadVerbasNao::spNovoClick(TObject*) {
    edCodVerba->SetText("");
    edRefInicial->SetText("");
    edRefFinal->SetText("");
    phleFormula->SetText("");
    mmMostraFormula->SetText("");
    ckFerias->SetChecked(false);
    ck13Salario->SetChecked(false);
    if (edCodVerba->CanFocus()) edCodVerba->SetFocus();
}

void TfrCadVerbasNao::FormKeyDown(uint16_t& key, TShiftState shift) {
    TWinControl* focado = FocusedControl();
    if (key == VK_NEXT && shift.Empty() && spOK->Enabled()) {
        key = 0;
        spOK->Click();
        if (dbgVerbasNao->CanFocus()) dbgVerbasNao->SetFocus();
        spOK->SetEnabled(false);
        return;
    }
    if (key == VK_ESCAPE && focado != dbgVerbasNao) {
        key = 0;
        if (dbgVerbasNao->CanFocus()) dbgVerbasNao->SetFocus();
        return;
    }
    if (key == VK_DELETE && shift.Empty() && focado == dbgVerbasNao) {
        key = 0;
        spExcluir->Click();
        return;
    }
    TfrCadastro_Padrao_VEK::FormKeyDown(key, shift);
}

}  // namespace pm
