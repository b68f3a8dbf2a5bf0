#pragma once

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <utility>

namespace zuzaz {

class Field;

// What the table-event writers share to read a row and to refuse an incomplete one.

// The action chosen on the eSocial screen ("inclusao", "alteracao", "exclusao"). An
// exclusion carries only the groups that identify the record.
inline bool modoExclusao(const QString &modoLancamento)
{
    return modoLancamento == QLatin1String("exclusao");
}

// A column's text as the event file carries it: text as stored (trailing blanks of a
// CHAR column dropped), a date in the short form dd/mm/yyyy, null as empty.
QString textoCampo(const Field &f);

// A radio stored as its caption (or in an older form) turned into the code the layout
// wants: the value of the first pair whose first member equals the stored text (blanks
// around and letter case ignored); any other text as stored.
QString codigoDaOpcao(const QString &armazenado, std::initializer_list<std::pair<const char *, const char *>> opcoes);

// A validity month as the layout wants it, "AAAA-MM" (year 1900-2099, month 01-12).
bool validadeValida(const QString &valor);

// A CPF, CNPJ or PIS/NIS an event carries, checked as eSocial checks it (the layouts'
// TS_cpf / TS_cnpj / TS_nis: all digits of their length, right check digits, not one
// repeated digit): appended to `faltas` as `rotulo` when empty and `obrigatorio`, or as
// "<rotulo> válido (o informado, <n>, tem dígito verificador errado)" when wrong.
enum class Documento { CPF, CNPJ, PIS };
void confereDocumento(QStringList &faltas, const QString &numero, Documento tipo, const QString &rotulo,
                      bool obrigatorio = true);

// The employer's inscription every event identifies him by (ideEmpregador/nrInsc: TS_cnpj,
// or TS_cpf for an employer who is a person, told by its 11 digits), checked as
// confereDocumento checks it and appended to `faltas` under `rotulo`.
void confereInscricaoEmpregador(QStringList &faltas, const QString &nrInsc, const QString &rotulo,
                                bool obrigatorio = true);

// The employer's CNPJ and the worker's CPF of a worker event, appended to `faltas` when
// empty ("CNPJ da empresa", "CPF do funcionário") or when not all digits of their length
// with the right check digits, numbers of one repeated digit included ("CPF do
// funcionário válido (o informado, 11111111111, tem dígito verificador errado)").
void faltasDocumentosTrabalhador(QStringList &faltas, const QString &cnpj, const QString &cpf);

// The problems of one record before its event is written: a required field left empty
// is listed by its caption; a validity not in the "AAAA-MM" form as well.
class FaltasEvento {
public:
    void exige(const QString &rotulo, const QString &valor);
    void validade(const QString &rotulo, const QString &valor, bool obrigatoria);
    void problema(const QString &texto) { m_itens << texto; }
    bool vazio() const { return m_itens.isEmpty(); }
    QStringList itens() const { return m_itens; }

private:
    QStringList m_itens;
};

// "Evento S-1005 não gerado." followed by one line per record refused: who, then what
// it lacks ("Estabelecimento 11222333000181: falta 19-CNAE, 23-RAT").
class RecusaEvento {
public:
    explicit RecusaEvento(const QString &evento)
        : m_evento(evento)
    {
    }
    void registra(const QString &quem, const FaltasEvento &faltas);
    bool recusado() const { return !m_linhas.isEmpty(); }
    QString mensagem() const;
    // Shows the message (prompter) when something is refused; true when nothing is.
    bool confere() const;

private:
    QString m_evento;
    QStringList m_linhas;
};

} // namespace zuzaz
