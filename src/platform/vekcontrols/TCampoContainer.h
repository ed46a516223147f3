#pragma once
#include <string>
#include <vector>

#include "platform/db/DbValue.h"
#include "platform/vekcontrols/TGrid_Padrao_VEK.h"

namespace pm {

class TControl;
class TLabel;
class TWinControl;

// One column of a fields container and the control that shows it (none for a column that only a
// grid shows, or one the container writes with a fixed value).
class TCampoContainer {
public:
    TCampoContainer(std::string coluna, TControl* controle, TLabel* label);

    const std::string& Coluna() const { return coluna_; }
    TControl* Controle() const { return controle_; }
    TLabel* Label() const { return label_; }
    // The control when it can take the focus (an edit, a combo ...), else nullptr.
    TWinControl* Editor() const;
    // The field's name in messages and audit lines: its title, else its label's caption without
    // "* ", ":" and "^", else the column.
    std::string Caption() const;

    TCampoContainer& SetTitulo(std::string titulo);
    TCampoContainer& SetChave(bool chave = true);
    TCampoContainer& SetObrigatorio(bool obrigatorio = true);
    // A key whose code a new record takes from the container (the next one, or its sequence).
    TCampoContainer& SetNovoCodigo(bool novo = true);
    // Shown, never written.
    TCampoContainer& SetSomenteLeitura(bool somenteLeitura = true);
    // A field without control: written, and used as key, with this value.
    TCampoContainer& SetValorFixo(DbValue valor);
    // The stored value of each item of a combo box or radio group (by default the item's position).
    TCampoContainer& SetValores(std::vector<DbValue> valores);
    // A combo box whose text is the value (a street type chosen from its list or typed), not its
    // item's position.
    TCampoContainer& SetValorTexto(bool valorTexto = true);
    // The consult F9 opens from this field.
    TCampoContainer& SetConsulta(std::string className);
    // How a grid shows the column.
    TCampoContainer& SetDecimais(int decimais);
    TCampoContainer& SetCompetencia(bool competencia = true);
    TCampoContainer& SetVisivel(bool visivel);
    // A code edit whose empty text stands for 0 and shows 0 as empty (a part of a date kept as
    // day, month and year columns): it always holds a value.
    TCampoContainer& SetZeroVazio(bool zeroVazio = true);

    bool Chave() const { return chave_; }
    bool Obrigatorio() const { return obrigatorio_; }
    bool NovoCodigo() const { return novoCodigo_; }
    bool SomenteLeitura() const { return somenteLeitura_; }
    bool TemValorFixo() const { return temValorFixo_; }
    bool ZeroVazio() const { return zeroVazio_; }
    const std::string& Consulta() const { return consulta_; }
    TColunaGrid ColunaGrid() const;

    // The value as the column stores it: an integer for a code edit, YYYYMM for a competence
    // edit, a date, money (zero when left empty, as a number edit shows it), 'TRUE'/'FALSE' for a
    // check box; null when empty. EConvertError when the text is not a value of the control's kind.
    DbValue Valor() const;
    // The text as shown: "Sim" / "Não" for a check box, the item's text for a combo box, numbers
    // as their edit formats them.
    std::string Texto() const;
    // Nothing typed (a number edit: zero), for the required-field check.
    bool Vazio() const;
    void Carrega(const DbValue& valor);
    void Limpa();

private:
    std::string coluna_;
    TControl* controle_;
    TLabel* label_;
    std::string titulo_;
    std::string consulta_;
    DbValue valorFixo_;
    std::vector<DbValue> valores_;
    int decimais_ = 2;
    bool chave_ = false;
    bool obrigatorio_ = false;
    bool novoCodigo_ = false;
    bool somenteLeitura_ = false;
    bool temValorFixo_ = false;
    bool competencia_ = false;
    bool visivel_ = true;
    bool zeroVazio_ = false;
    bool valorTexto_ = false;
};

}  // namespace pm
