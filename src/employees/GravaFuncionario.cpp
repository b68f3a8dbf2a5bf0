/*
 * Carries the rules for adding, saving, altering and deleting an employee record. For a new one,
 * the defaults and the CPF check come first; PreparaGravacao then runs the checks in a fixed
 * order, asks for confirmation and fills in derived fields, but leaves posting the record to its
 * caller. The single checks return nothing when the value passes, or a Recusa with the message,
 * the tab and the field to go to. OfereceFolhaDoMes works from the record's values to add a
 * payroll row, and ExcluiFuncionario keeps the record and that row consistent within one
 * transaction.
 */
#include "GravaFuncionario.h"

#include "ListasFuncionario.h"
#include "data/Auditoria.h"

#include "RegrasFuncionarios.h"
#include "data/Dados.h"
#include "data/DigitosVerificadores.h"
#include "data/RotinasDialogos.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"
#include "platform/ui/Prompter.h"

namespace zuzaz {

namespace {

Field &campo(ClientDataSet &cds, const char *nome)
{
    return cds.fieldByName(QString::fromLatin1(nome));
}

QString texto(ClientDataSet &cds, const char *nome)
{
    // Trimmed, so a field holding just blanks counts as empty in the checks below.
    return campo(cds, nome).asString().trimmed();
}

void atribui(ClientDataSet &cds, const char *nome, const QVariant &valor)
{
    campo(cds, nome).setValue(valor);
}

bool inserindo(const ClientDataSet &cds)
{
    return cds.state() == DataSetState::Insert;
}

} // namespace

// --- New -------------------------------------------------------------------------------

void PreencheNovoFuncionario(ClientDataSet &func, const DadosNovoFuncionario &d)
{
    atribui(func, "PAG_AUT", d.autPag);
    atribui(func, "NOMCID", d.cidade);
    atribui(func, "ES2200_166", d.cnpj);
    atribui(func, "UFNAT", d.uf);
    atribui(func, "ES2200_25", d.codIbge);
    atribui(func, "ES2200_167", d.razaoSocial);
    atribui(func, "EMP", d.empresa);
    // This code is provisional: PreparaGravacao takes a new one when the inserted record is saved.
    atribui(func, "CODIGO", d.codigo);
}

DadosNovoFuncionario LeDadosNovoFuncionario(TDMDados &dados, ClientDataSet *parSis, int empresa,
                                            ClientDataSet &func)
{
    DadosNovoFuncionario d;
    d.empresa = empresa;
    if (parSis) {
        if (!parSis->active())
            parSis->open();
        // The locate moves the cursor of the caller's dataset. When the parameter is not found,
        // autPag keeps its initial value.
        if (parSis->locate(QStringLiteral("PAR_ID"), {QStringLiteral("AUT_PAG")}))
            d.autPag = campo(*parSis, "PAR_VALOR").value();
    }
    ClientDataSet &empresas = *dados.CDS_Empresa;
    if (!empresas.active())
        empresas.open();
    // CDS_Empresa is left standing on this company. If it is not found, the company fields of d
    // keep their initial values.
    if (empresas.locate(QStringLiteral("CODIGO"), {empresa})) {
        d.cidade = campo(empresas, "CIDADE").value();
        d.cnpj = campo(empresas, "CNPJ").value();
        d.uf = campo(empresas, "UF").value();
        d.codIbge = campo(empresas, "CODIBGE").value();
        d.razaoSocial = campo(empresas, "RSOCIAL").value();
    }
    d.codigo = dados.NovoCod(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"), campo(func, "CODIGO"));
    return d;
}

// --- CPF of a new employee --------------------------------------------------------------

QString ChecaCPFNovo(const QString &cpf)
{
    // The length is tested first so that an incomplete number gets its own message instead of the
    // one for wrong check digits. An empty result means the CPF passed.
    if (cpf.trimmed().size() < 11)
        return TextoCPFCurto;
    if (!DigitoCPF(cpf, DocumentoCPF))
        return TextoCPFInvalidoFunc;
    return {};
}

void CopiaOutroVinculo(ClientDataSet &func, const std::function<QVariant(const char *)> &origem, int codigo,
                       int empresa, const QDate &hoje)
{
    atribui(func, "CODIGO", codigo);
    // These columns describe the person and are taken from the record found. The values set after
    // the loop are fixed or belong to the new link, so they do not come from the old one.
    static const char *const copiados[] = {
        "NOME",   "ADMISSAO", "BAIRRO", "CELULAR", "CPF",    "CTPS",   "DATAFGTS", "DNASCTO", "ENDERECO", "ESTCIV",
        "FONE",   "FUNCAO",   "GRAU",   "JORNADA", "MAE",    "NOMCID", "NUMCEP",   "PAI",     "PIS",      "RACA",
        "RG",     "SALARIO",  "SERIE",  "SETOR",   "TITTULO", "SECCAO", "ZONA",    "CTASAL",  "BCOSAL",   "DIGCTA",
        "AGESAL", "UF"};
    for (const char *nome : copiados)
        atribui(func, nome, origem(nome));
    atribui(func, "CODCAT", QStringLiteral("01"));
    atribui(func, "CODCON", 1);
    atribui(func, "DATACAD", hoje);
    atribui(func, "EMP", empresa);
    atribui(func, "NACIONALIDADE", QStringLiteral("10"));
    atribui(func, "RAIS_VINC", 10);
}

CPFNovo TrataCPFNovo(TDMDados &dados, ClientDataSet &func, const QString &cpf, int empresa, const QDate &hoje)
{
    // A refused CPF leaves the insert open, so the number can be corrected; answering no to the
    // question further down cancels the insert.
    if (const QString erro = ChecaCPFNovo(cpf); !erro.isEmpty()) {
        ShowMessage(erro);
        return CPFNovo::Recusado;
    }
    // The search has no company condition, so a record of the same person in another company is
    // found as well.
    const db::QueryResult r = dados.TOLV.connection().execute(
        QStringLiteral("select * from FUNCIONARIOS where cpf = ?"), {cpf.trimmed()});
    if (r.rows.empty())
        return CPFNovo::Livre;
    if (!ConfirmaSimNao(TextoCPFJaCadastrado, TituloPerguntaCadastro)) {
        func.cancel();
        return CPFNovo::Cancelado;
    }
    // One record is enough as the source. The query sets no order, so with several links nothing
    // fixes which of them is copied.
    const db::Row &pessoa = r.rows.front();
    const int codigo = dados.NovoCod(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"), campo(func, "CODIGO"));
    CopiaOutroVinculo(
        func,
        [&](const char *nome) {
            const int i = r.columnIndex(QString::fromLatin1(nome));
            // A name that is not among the columns gives an empty value, which avoids indexing the
            // row with a negative number.
            return i < 0 ? QVariant() : pessoa[size_t(i)];
        },
        codigo, empresa, hoje);
    return CPFNovo::OutroVinculo;
}

// --- the checks of the save ------------------------------------------------------------------

bool CPFDigitosIguais(const QString &cpf)
{
    // Only eleven plain characters qualify: "11111111111" is caught, while "111.111.111-11" has
    // fourteen and returns false.
    if (cpf.size() != 11 || !cpf[0].isDigit())
        return false;
    return cpf == QString(11, cpf[0]);
}

Checagem ChecaCPFRepetido(const QString &cpf)
{
    if (!CPFDigitosIguais(cpf))
        return std::nullopt;
    return Recusa{TextoCPFRepetido + cpf, AbaDocumentos, QStringLiteral("CPF")};
}

Checagem ChecaSiga(const QVariant &tipoCargo, const QVariant &tipoSiga, const QVariant &classe)
{
    // The first missing value decides, so the user is led to one field at a time in this order.
    if (SigaNumeroFalta(tipoCargo))
        return Recusa{TextoSigaTipo, AbaOrgaoPublico, QStringLiteral("TIPO_CARGO")};
    if (SigaNumeroFalta(tipoSiga))
        return Recusa{TextoSigaFuncao, AbaOrgaoPublico, QStringLiteral("TIPO_SIGA")};
    if (SigaClasseFalta(classe))
        return Recusa{TextoSigaClasse, AbaOrgaoPublico, QStringLiteral("SIGA_CLASSE")};
    return std::nullopt;
}

QString OutroDonoDoPIS(db::Connection &con, const QString &pis, const QString &cpf)
{
    // Without this return, a blank PIS would be looked up and could match other records that hold
    // a blank one.
    if (pis.trimmed().isEmpty())
        return {};
    const db::QueryResult r = con.execute(
        QStringLiteral("SELECT CPF FROM FUNCIONARIOS WHERE CODAFT = 0 AND PIS = ?"), {pis.trimmed()});
    for (const db::Row &row : r.rows) {
        const QString outro = row[0].toString().trimmed();
        // The same CPF means another link of the same person, who may share the PIS. Only a
        // different CPF among the active employees (CODAFT 0) is a conflict.
        if (outro != cpf.trimmed())
            return outro;
    }
    return {};
}

Checagem ChecaPISOutraPessoa(db::Connection &con, const QString &pis, const QString &cpf)
{
    const QString outro = OutroDonoDoPIS(con, pis, cpf);
    if (outro.isEmpty())
        return std::nullopt;
    return Recusa{TextoPISJaCadastrado + outro, AbaDocumentos, QStringLiteral("PIS")};
}

Checagem ChecaNome(const QString &nome)
{
    if (!nome.trimmed().isEmpty())
        return std::nullopt;
    return Recusa{TextoNomeObrigatorio, QString(), QStringLiteral("NOME")};
}

Checagem ChecaDatasFuncionario(const QDate &admissao, const QDate &nascimento, const QDate &hoje)
{
    // The admission date is required and is tested first because the last check compares against
    // it. A missing birth date passes.
    if (!admissao.isValid())
        return Recusa{TextoAdmissaoObrigatoria, AbaDadosFuncionais, QStringLiteral("ADMISSAO")};
    const QString nasc = nascimento.toString(QStringLiteral("dd/MM/yyyy"));
    if (nascimento.isValid() && nascimento > hoje)
        return Recusa{QStringLiteral("A data de nascimento (%1) é posterior a hoje.").arg(nasc), AbaIdentificacao,
                      QStringLiteral("DNASCTO")};
    // Equal dates are refused too: born on 01/02/2020 and admitted on 01/02/2020 does not pass.
    if (nascimento.isValid() && nascimento >= admissao)
        return Recusa{QStringLiteral("A data de nascimento (%1) não é anterior à admissão (%2).")
                          .arg(nasc, admissao.toString(QStringLiteral("dd/MM/yyyy"))),
                      AbaIdentificacao, QStringLiteral("DNASCTO")};
    return std::nullopt;
}

Checagem ChecaInssDescontado(const Currency &inssDescontado, const QString &validade)
{
    // A zero amount needs no validity. The refusal names no tab or field, so it carries the
    // message alone.
    if (inssDescontado > Currency() && validade.trimmed().isEmpty())
        return Recusa{TextoInssSemValidade, QString(), QString()};
    return std::nullopt;
}

Checagem ChecaEmailContraCheque(const QVariant &chequeEmail, const QString &email)
{
    // Zero is the value that selects e-mail, and a null would also convert to 0. It is ruled out
    // first, or a record with no choice made would demand an address.
    const bool porEmail = chequeEmail.isValid() && !chequeEmail.isNull() && chequeEmail.toInt() == 0;
    if (porEmail && email.trimmed().isEmpty())
        return Recusa{TextoEmailContraCheque, AbaIdentificacao, QStringLiteral("EMAIL")};
    return std::nullopt;
}

bool ContaCreditoInvalida(const QString &banco, const QString &conta, const QString &digito)
{
    // The digit is verified for bank "237" alone; accounts of other banks are never reported. The
    // bank is compared as text, so "0237" would not match.
    return banco.trimmed() == QStringLiteral("237") && !DigitoConta(conta.trimmed(), digito.trimmed());
}

QString Sindicalizado(const QString &cnpjSindicato)
{
    return cnpjSindicato.trimmed().isEmpty() ? QStringLiteral("2") : QStringLiteral("1");
}

bool AdmitidoNoMes(const QDate &admissao, const QString &mesAno)
{
    // For "032024", an admission on 15/03/2024 matches and one on 15/03/2023 does not. The length
    // test comes before the text is cut into month and year.
    return admissao.isValid() && mesAno.size() == 6 && admissao.month() == mesAno.left(2).toInt() &&
           admissao.year() == mesAno.mid(2).toInt();
}

QString TextoIncluirNaFolha(const QString &mesAno)
{
    return QStringLiteral("Funcionário não localizado na folha de cálculo do Mês - ") + mesAno.left(2) +
           QLatin1Char('/') + mesAno.mid(2) + QStringLiteral(" Deseja Incluir ?");
}

// --- the save ------------------------------------------------------------------------------

bool PreparaGravacao(const GravacaoFuncionario &g, Recusa *onde)
{
    ClientDataSet &func = g.func;
    // Shared exit for refusals: it shows the message if there is one, hands the place to the
    // caller when onde was given, and returns false. An empty Recusa stops the save without a
    // message, as when the user answers no.
    auto recusa = [&](const Recusa &r) {
        if (!r.mensagem.isEmpty())
            ShowMessage(r.mensagem);
        if (onde)
            *onde = r;
        return false;
    };

    // The refusal already holds the number for its message, so the field can be cleared before it
    // is shown.
    if (const Checagem r = ChecaCPFRepetido(texto(func, "CPF"))) {
        campo(func, "CPF").clear();
        return recusa(*r);
    }
    const bool editando = func.state() == DataSetState::Edit || inserindo(func);
    if (editando && g.orgaoPublico)
        if (const Checagem r = ChecaSiga(campo(func, "TIPO_CARGO").value(), campo(func, "TIPO_SIGA").value(),
                                         campo(func, "SIGA_CLASSE").value()))
            return recusa(*r);
    if (const Checagem r = ChecaPISOutraPessoa(g.dados.TOLV.connection(), texto(func, "PIS"), texto(func, "CPF")))
        return recusa(*r);
    if (inserindo(func)) {
        const QDate admissao = campo(func, "ADMISSAO").asDate();
        // The date is 365 days on, not the same day of the next year: 01/03/2023 gives 29/02/2024.
        // This runs before the admission date is checked, so a missing date must be handled here.
        atribui(func, "VENCFER", admissao.isValid() ? QVariant(admissao.addDays(365)) : QVariant());
    }
    if (const Checagem r = ChecaNome(texto(func, "NOME")))
        return recusa(*r);
    if (const Checagem r = ChecaDatasFuncionario(campo(func, "ADMISSAO").asDate(), campo(func, "DNASCTO").asDate(),
                                                 QDate::currentDate()))
        return recusa(*r);
    if (const Checagem r = ChecaInssDescontado(campo(func, "INSSDESC").asCurrency(), texto(func, "INSSPG_VALIDADE")))
        return recusa(*r);
    // The callback is optional. When it reports missing fields, the save stops here with no
    // message of its own.
    if (g.camposObrigatoriosFaltam && g.camposObrigatoriosFaltam())
        return recusa({});
    if (const Checagem r = ChecaEmailContraCheque(campo(func, "CCHEQUE_EMAIL").value(), texto(func, "EMAIL")))
        return recusa(*r);
    if (const Checagem r = ChecaListasFuncionario(g.dados.TOLV.connection(), func))
        return recusa(*r);
    // Asked after the checks above, so the user does not confirm data that one of them would
    // refuse.
    if (!ConfirmaSimNao(TextoConfirmaDados, TituloCadastroFuncionarios))
        return recusa({});
    // An invalid account is a warning: the question appears only when the digit check fails, and a
    // yes lets the save go on. A no points to the functional data tab.
    if (ContaCreditoInvalida(texto(func, "BCOSAL"), texto(func, "CTASAL"), texto(func, "DIGCTA")) &&
        !ConfirmaSimNao(TextoContaInvalida, TituloPerguntaCadastro))
        return recusa({QString(), AbaDadosFuncionais, QString()});
    // An employee with CODAFT 0 is active, so a dismissal date left in the record is removed.
    if (campo(func, "CODAFT").asInteger() == 0)
        campo(func, "DESLIG").clear();
    const QString pis = texto(func, "PIS");
    // A blank PIS is accepted; one that is filled must have a correct check digit.
    if (!pis.isEmpty() && !DigitoPIS(pis))
        return recusa({TextoPISErrado, QString(), QString()});
    if (inserindo(func)) {
        // The code is taken again at this late point, replacing the one given when the insert
        // began, which another user may have taken in the meantime.
        atribui(func, "CODIGO",
                g.dados.NovoCod(QStringLiteral("FUNCIONARIOS"), QStringLiteral("CODIGO"), campo(func, "CODIGO")));
        // With salary type 1 the amount comes from the job and level, and replaces what was typed.
        // This happens on insert only, so later edits keep their salary.
        if (campo(func, "TIPO_SALARIO").asInteger() == 1)
            campo(func, "SALARIO")
                .setAsCurrency(g.dados.SalarioNivel(texto(func, "FUNCAO"), int(campo(func, "NIVSAL").asInteger()), true));
    }
    atribui(func, "SINDICALIZADO", Sindicalizado(texto(func, "CNPJSIND")));
    // DATAFGTS follows the admission date on every save, overwriting any other value in the field.
    atribui(func, "DATAFGTS", campo(func, "ADMISSAO").value());
    return true;
}

bool OfereceFolhaDoMes(TDMDados &dados, ClientDataSet &func, const QString &mesAno)
{
    // False covers several outcomes: not admitted in this month, already in the payroll, declined
    // by the user, or refused by the apply. True means the row was written.
    if (!AdmitidoNoMes(campo(func, "ADMISSAO").asDate(), mesAno))
        return false;
    const qint64 codigo = campo(func, "CODIGO").asInteger();
    const db::QueryResult r = dados.TOLV.connection().execute(
        QStringLiteral("select matfun from folmes where matfun = ? and empresa = ? and mesano = ?"),
        {codigo, campo(func, "EMP").asInteger(), mesAno});
    if (!r.rows.empty())
        return false;
    if (!ConfirmaSimNao(TextoIncluirNaFolha(mesAno), TituloFolhaDoMes))
        return false;
    ClientDataSet &folMes = *dados.CDS_FolMes;
    // Parameters are set while the dataset is closed, so that the open reads the rows of this
    // month and company.
    folMes.close();
    folMes.paramByName(QStringLiteral("wmes")).setAsString(mesAno);
    folMes.paramByName(QStringLiteral("wemp")).setAsInteger(campo(func, "EMP").asInteger());
    folMes.open();
    folMes.append();
    atribui(folMes, "MATFUN", codigo);
    atribui(folMes, "NOMEFUN", campo(func, "NOME").value());
    atribui(folMes, "EMPRESA", campo(func, "EMP").value());
    atribui(folMes, "CODSET", campo(func, "SETOR").value());
    atribui(folMes, "MESANO", mesAno);
    atribui(folMes, "FUNCAO", campo(func, "FUNCAO").value());
    atribui(folMes, "CODCON", campo(func, "CODCON").value());
    // For salary type 5 the days worked start from the employee's JORNADA; for other types the
    // field is not set here.
    if (campo(func, "TIPO_SALARIO").asInteger() == 5)
        atribui(folMes, "DIASTRAB", campo(func, "JORNADA").value());
    folMes.post();
    // applyUpdates returns the number of errors, so zero means the row went through.
    const bool gravou = folMes.applyUpdates(0) == 0;
    folMes.close();
    return gravou;
}

// --- Alter -------------------------------------------------------------------------------

bool ReabreHistorico(TDMDados &dados, int codigo, int empresa)
{
    ClientDataSet &folGeral = *dados.CDS_FolGeral;
    folGeral.close();
    // The dataset stays open on this employee's history, in month order, after the function
    // returns; the result only tells whether there is any.
    folGeral.setCommandText(
        QStringLiteral("SELECT * FROM FOLGERAL WHERE MATFUN= :WMAT AND EMPRESA= :WEMP order by mesano"));
    folGeral.paramByName(QStringLiteral("WMAT")).setAsInteger(codigo);
    folGeral.paramByName(QStringLiteral("WEMP")).setAsInteger(empresa);
    folGeral.open();
    return !folGeral.isEmpty();
}

bool AdmissaoBloqueada(bool temHistorico, int nivelUsuario)
{
    // Once there is payroll history, changing the admission date takes user level 2 or higher;
    // without history any level may.
    return temHistorico && nivelUsuario < 2;
}

bool OcorrenciaSefipEditavel(const QVariant &seqCpf)
{
    // Only the value 2 locks the field; an empty one leaves it editable.
    return seqCpf.isNull() || !seqCpf.isValid() || seqCpf.toInt() != 2;
}

// --- delete --------------------------------------------------------------------------------

QString RecusaExclusao(const QVariant &codAft, bool temHistorico)
{
    // A null counts as 0. Codes 1 to 98 are refused as already dismissed; 0, 99 and above go on to
    // the history test.
    const int aft = codAft.isValid() && !codAft.isNull() ? codAft.toInt() : 0;
    if (aft >= 1 && aft <= 98)
        return TextoJaDesligado;
    if (temHistorico)
        return TextoComLancamentos;
    return {};
}

bool ExcluiFuncionario(TDMDados &dados, ClientDataSet &func, int empresa, const QString &mesAno)
{
    if (func.isEmpty())
        return dados.ConfirmaExclusao(func);  // says the list is empty
    // The key is kept aside because the dataset no longer stands on this employee after the
    // delete, and the queries and the recovery below still need it.
    const qint64 codigo = campo(func, "CODIGO").asInteger();
    const QVariant emp = campo(func, "EMP").value();
    db::Connection &con = dados.TOLV.connection();
    // The employee row, his payroll row of the month and the audit record of the delete
    // go together: the dataset's apply joins this transaction, which spans the audit
    // database.
    iniciaTransacaoAuditada(dados);
    try {
        bool excluido = dados.ConfirmaExclusao(func);
        // The delete is confirmed against the database itself: the payroll row is removed only
        // when the employee's row is really gone. If it is still there, everything is rolled back
        // and the result is false.
        if (excluido)
            excluido = con.execute(QStringLiteral("select count(*) from FUNCIONARIOS where CODIGO = ? and EMP = ?"),
                                   {codigo, emp})
                           .rows[0][0]
                           .toLongLong() == 0;
        if (excluido)
            con.execute(QStringLiteral("DELETE FROM FOLMES WHERE MATFUN = ? AND EMPRESA = ? and mesano = ?"),
                        {codigo, empresa, mesAno});
        if (excluido)
            con.commit();
        else
            con.rollback();
        return excluido;
    } catch (...) {
        // A commit that fails may already have closed the transaction, so the rollback depends on
        // its state.
        if (con.inTransaction())
            con.rollback();
        // An apply that went through before the failure left the dataset without a row
        // the database still holds: read the list again and stand on him.
        if (func.active() && func.changeCount() == 0) {
            func.refresh();
            // Both columns are needed to find him again, since the same code can exist in more
            // than one company.
            func.locate(QStringLiteral("CODIGO;EMP"), {codigo, emp});
        }
        throw;
    }
}

} // namespace zuzaz
