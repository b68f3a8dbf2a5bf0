/*
 * Fills the payroll tables from spreadsheets: jobs, employees, sectors, IBGE cities, fixed items,
 * health plans and salary levels. Registration forms go through three steps on one shared list:
 * LeFichasRegistro parses the sheet, ImportaCargosFichas gives the forms their job codes, and
 * ImportaCadastroFichas inserts the employees, so that order must be kept. The other two importers
 * take a sheet laid out in rows and do reading, checking and writing in one call. The sheet is
 * checked in full before the first write, so a refused line leaves the database as it was. Rows
 * already in the database are counted in repetidas instead of being written again.
 */
#include "ImportaPlanilhas.h"

#include "data/DigitosVerificadores.h"
#include "data/RotinasTexto.h"
#include "platform/db/FbConnection.h"
#include "platform/db/PreparedStatement.h"
#include "platform/office/Spreadsheet.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace zuzaz {

namespace {
// The literals hold accented Portuguese text, so they are decoded as UTF-8; a Latin-1 conversion
// would break both the messages and the comparisons with cells.
QString S(const char *t) { return QString::fromUtf8(t); }
QString RemoveAcentosMaiusculas(const QString &t) { return RemoveAcentos(t).toUpper(); }
} // namespace

// Compares the whole text, accents and final full stop included, with no trimming or case folding.
// A text outside the table gives an empty string, which LeFichasRegistro stores without refusing
// the form.
QString ConvGrau(const QString &texto)
{
    static const std::pair<const char *, const char *> graus[] = {
        {"Do 6º ao 9º ano do ensino fundamental in", "04"},
        {"Ensino fundamental completo.", "05"},
        {"Ensino médio incompleto.", "06"},
        {"Ensino médio completo.", "07"},
        {"Educação superior incompleta.", "08"},
        {"Educação superior completa.", "09"},
        {"Pós Graduação/Especialização.", "10"},
        {"Pós Doutorado.", "11"},
    };
    // The first entry stops in the middle of a word, and since the test is equality, a cell with
    // the phrase written to its end would not match it.
    for (const auto &[t, c] : graus)
        if (texto == QString::fromUtf8(t))
            return QString::fromLatin1(c);
    return QString();
}

// Takes the lower-case three-letter abbreviation and gives the month as two digits: "mar" is at
// index 2, so the answer is "03". Other texts, "Mar" included, give an empty string, which
// DataAdmissaoFicha uses as its sign of failure.
QString ConvMes(const QString &texto)
{
    static const QStringList meses = {S("jan"), S("fev"), S("mar"), S("abr"), S("mai"), S("jun"),
                                      S("jul"), S("ago"), S("set"), S("out"), S("nov"), S("dez")};
    const int i = meses.indexOf(texto);
    return i < 0 ? QString() : QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
}

// Reads a date written out in words by character position. In "05 de março de 2020" the day is the
// first two characters, the month the three from position 6 ("mar"), and the year the digits found
// from there on, giving 5 March 2020. A text that does not fit, or a day the month lacks, gives an
// invalid QDate, which the caller tests with isValid().
QDate DataAdmissaoFicha(const QString &texto)
{
    const QString dia = texto.left(2);
    const QString mes = ConvMes(texto.mid(6, 3));
    QString ano;
    // Starting at position 6 keeps the digits of the day out of the year. Other digits within
    // these 24 characters would make the year longer than four and so invalidate the date.
    for (const QChar c : texto.mid(6, 24))
        if (c.isDigit())
            ano += c;
    if (!importacao::digitos(dia, 2) || mes.isEmpty() || ano.size() != 4)
        return QDate();
    return QDate(ano.toInt(), mes.toInt(), dia.toInt());
}

namespace {

// The form's labels: the label's column, whether that cell is trimmed before the test,
// the value's column, and where the value goes.
enum class Destino {
    // Novo and Fim open and close a form and carry no value; the others name the field of
    // FichaRegistro that receives the cell.
    Novo, Nome, Ctps, Cpf, Titulo, Rg, OrgEmi, DataEmi, Admissao, Funcao, Cbo, Salini, Pai, Mae, Nascido, EstCivel,
    Conjuge, Grau, Endereco, Cidade, Cep, DNascto, Fim
};
struct Rotulo {
    const char *texto;
    int coluna;
    bool apara;
    // Column of the value on the label's own row; -1 for the two boundary labels, which are
    // handled before a value is read.
    int colValor;
    Destino destino;
};
// Labels are matched as case-sensitive prefixes, so their exact spelling matters: the colon of
// "Nome:" keeps it from also taking "Nome do Cônjuge" in the same column. The label "a" takes a
// column 0 cell beginning with a lower-case a, so a new column 0 label starting that way would
// also be read as the birth date. Labels with apara false must start at the very first character
// of the cell.
const Rotulo Rotulos[] = {
    {"Da firma:", 0, false, -1, Destino::Novo},
    {"Nome:", 0, false, 1, Destino::Nome},
    {"portador da C.T.P.S.", 5, true, 7, Destino::Ctps},
    {"C.P.F. / CIC n.:", 0, true, 1, Destino::Cpf},
    {"Título de Eleitor n:", 3, true, 4, Destino::Titulo},
    {"C. Identidade n.:", 8, true, 9, Destino::Rg},
    {"Órgão Emissor:", 10, true, 11, Destino::OrgEmi},
    {"Data:", 12, true, 13, Destino::DataEmi},
    {"foi admitido em:", 0, true, 1, Destino::Admissao},
    {"para exercer a função de:", 5, true, 7, Destino::Funcao},
    {"CBO:", 10, true, 11, Destino::Cbo},
    {"com o salário de: R$", 0, true, 1, Destino::Salini},
    {"Filho de", 0, true, 1, Destino::Pai},
    {"e de", 0, true, 1, Destino::Mae},
    {"nascido em", 0, true, 1, Destino::Nascido},
    {"Estado civil", 0, true, 1, Destino::EstCivel},
    {"Nome do Cônjuge", 0, true, 1, Destino::Conjuge},
    {"Grau de instrução", 0, true, 1, Destino::Grau},
    {"Residência", 0, true, 1, Destino::Endereco},
    {"Cidade", 0, true, 1, Destino::Cidade},
    {"CEP", 0, true, 1, Destino::Cep},
    {"a", 0, true, 1, Destino::DNascto},
    {"Data Registro:", 0, false, -1, Destino::Fim},
};

// The widths of the employee's columns the forms fill.
struct Largura {
    const char *nome;
    // A pointer to member lets one loop test fields of the form that are otherwise unrelated.
    QString FichaRegistro::*campo;
    int largura;
};
// Widths are in characters and are tested when the form closes. A longer value refuses the form
// rather than being cut; fields not listed here have no length test.
const Largura Larguras[] = {
    {"Nome", &FichaRegistro::nome, 50},       {"C.T.P.S.", &FichaRegistro::ctps, 11},
    {"Título de Eleitor", &FichaRegistro::titulo, 13}, {"Identidade", &FichaRegistro::rg, 15},
    {"Órgão Emissor", &FichaRegistro::orgemi, 10}, {"Função", &FichaRegistro::funcao, 50},
    {"Residência", &FichaRegistro::endereco, 50}, {"Cidade", &FichaRegistro::nomcid, 40},
};

// A CPF of the sheet: dots and dash dropped; one kept as a number lost its leading zeros.
QString cpfDaFicha(const QString &t)
{
    QString d;
    for (const QChar c : t)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char(' '))
            d += c;
    // Pads 9 or 10 digits, so "1234567890" becomes "01234567890". Shorter or longer texts stay as
    // they are and then fail the 11-digit test of the caller, while an empty one stays empty and
    // counts as no CPF.
    if (importacao::digitos(d, int(d.size())) && d.size() >= 9 && d.size() < 11)
        d = d.rightJustified(11, QLatin1Char('0'));
    return d;
}

} // namespace

// Walks the rows as a small state machine: "Da firma:" opens a form, the labels after it fill it,
// and "Data Registro:" checks and closes it. The forms are added to fichas together at the end, or
// not at all if something was refused, so the caller's list is not left with part of a sheet.
ResultadoImportador LeFichasRegistro(const QString &planilha, QList<FichaRegistro> &fichas)
{
    ResultadoImportador r;
    const office::ReadResult lido = office::readFirstSheet(planilha);
    if (!lido.ok) {
        r.erro = lido.error;
        return r;
    }
    QList<FichaRegistro> novas;
    // Holds the open form; empty between a closing label and the next opening one, when the
    // remaining labels are ignored.
    std::optional<FichaRegistro> atual;
    // Belongs to the current form and is cleared when the next one opens, while the refusals in r
    // add up over the whole sheet.
    bool recusada = false;
    auto recusa = [&](int n, const QString &motivo) {
        r.recusa(QString(), n, motivo);
        recusada = true;
    };
    for (int i = 0; i < lido.sheet.rowCount(); ++i) {
        const int n = i + 1;
        // The whole label table is tried on each row because one row can hold several labels in
        // different columns, such as the identity number in column 8 and its issuer in column 10.
        for (const Rotulo &rot : Rotulos) {
            QString celula = lido.sheet.at(i, rot.coluna).text;
            if (rot.apara)
                celula = celula.trimmed();
            const QString rotulo = QString::fromUtf8(rot.texto);
            if (!celula.startsWith(rotulo))
                continue;
            if (rot.destino == Destino::Novo) {
                // A form still open here lacks its closing label. It is reported under its own
                // first line, and only afterwards is the flag cleared, so the fault does not pass
                // on to the form that starts now.
                if (atual)
                    recusa(atual->linha, S("ficha sem a célula \"Data Registro:\" que a encerra"));
                atual = FichaRegistro{};
                atual->linha = n;
                recusada = false;
                continue;
            }
            if (!atual)
                continue;  // the sheet's heading, before the first form
            if (rot.destino == Destino::Fim) {
                // These tests wait for the closing label because the fields may come in different
                // rows. Several problems of one form are reported together, under the line of the
                // closing label.
                if (atual->nome.isEmpty())
                    recusa(n, S("ficha sem nome"));
                if (atual->funcao.isEmpty())
                    recusa(n, S("ficha sem a função"));
                if (!atual->admissao.isValid())
                    recusa(n, S("ficha sem a data de admissão"));
                for (const Largura &l : Larguras) {
                    const QString &v = (*atual).*(l.campo);
                    if (v.size() > l.largura)
                        recusa(n, S("%1 com %2 caracteres, máximo %3").arg(QString::fromUtf8(l.nome)).arg(v.size()).arg(l.largura));
                }
                if (!recusada)
                    novas << *atual;
                // Without this, text after the closing label could still change a form, and the
                // next "Da firma:" would report this one as unclosed.
                atual.reset();
                continue;
            }
            const QString valor = lido.sheet.at(i, rot.colValor).text.trimmed();
            // The refusal comes before the switch, so a text with control characters does not
            // reach a field.
            if (!importacao::textoLimpo(valor)) {
                recusa(n, S("caractere de controle em \"%1\"").arg(rotulo));
                continue;
            }
            FichaRegistro &f = *atual;
            switch (rot.destino) {
            case Destino::Nome: f.nome = valor; break;
            case Destino::Ctps: f.ctps = valor; break;
            case Destino::Cpf: {
                const QString cpf = cpfDaFicha(valor);
                // A blank CPF is accepted, and ImportaCadastroFichas then recognises the person by
                // name and birth date. The message shows the cell as typed, while the form keeps
                // the cleaned and padded number.
                if (!cpf.isEmpty() && (!importacao::digitos(cpf, 11) || !DigitoCPF(cpf, DocumentoCPF)))
                    recusa(n, TextoDigitoInvalido(S("CPF"), valor));
                f.cpf = cpf;
                break;
            }
            case Destino::Titulo: f.titulo = valor; break;
            case Destino::Rg: f.rg = valor; break;
            case Destino::OrgEmi: f.orgemi = valor; break;
            case Destino::DataEmi:
                // A text that is not 10 characters long leaves the issue date empty without
                // refusing the form; one of 10 characters must be a real date.
                if (valor.size() == 10) {
                    f.dataemi = QDate::fromString(valor, S("dd/MM/yyyy"));
                    if (!f.dataemi.isValid())
                        recusa(n, S("data de emissão \"%1\" inválida").arg(valor));
                }
                break;
            case Destino::Admissao:
                f.admissao = DataAdmissaoFicha(valor);
                if (!f.admissao.isValid())
                    recusa(n, S("data de admissão \"%1\" inválida").arg(valor));
                break;
            case Destino::Funcao: f.funcao = valor; break;
            case Destino::Cbo: f.cbo = valor; break;
            case Destino::Salini: {
                const auto v = Currency::parseBrazilian(valor);
                // Zero is accepted; a negative amount or a text that does not parse refuses the
                // form.
                if (!v || *v < Currency())
                    recusa(n, S("salário \"%1\" não é um valor").arg(valor));
                else
                    f.salini = *v;
                break;
            }
            case Destino::Pai: f.pai = valor; break;
            case Destino::Mae: f.mae = valor; break;
            case Destino::Nascido: f.nascido = valor; break;
            case Destino::EstCivel: f.estcivel = valor; break;
            case Destino::Conjuge: f.conjuge = valor; break;
            case Destino::Grau: f.grau = ConvGrau(valor); break;
            case Destino::Endereco: f.endereco = valor; break;
            case Destino::Cidade: f.nomcid = valor; break;
            case Destino::Cep: f.cep = valor; break;
            case Destino::DNascto:
                // The birth date may be blank, unlike the admission date, which is required when
                // the form closes.
                if (!valor.isEmpty()) {
                    f.dnascto = QDate::fromString(valor, S("dd/MM/yyyy"));
                    if (!f.dnascto.isValid())
                        recusa(n, S("data de nascimento \"%1\" inválida").arg(valor));
                }
                break;
            // Both were dealt with before the switch; they are listed so that it names each value
            // of the enum.
            case Destino::Novo:
            case Destino::Fim:
                break;
            }
        }
    }
    // The last form has no following "Da firma:" to reveal that its closing label is missing, so
    // it is tested after the loop.
    if (atual)
        recusa(atual->linha, S("ficha sem a célula \"Data Registro:\" que a encerra"));
    if (r.gravou())
        fichas << novas;
    return r;
}

// Sets codfun in each form, reusing the job of the same name in the given salary table or adding a
// new one under group 01. Names are compared exactly, upper and lower case being different.
// ImportaCadastroFichas refuses forms that did not get a code here.
ResultadoImportador ImportaCargosFichas(db::Connection &con, int empresa, int tabela, QList<FichaRegistro> &fichas)
{
    ResultadoImportador r;
    QHash<QString, QString> porNome;
    // Codes are gathered from all the company's salary tables, while names come from the chosen
    // one, so a new code does not collide with a job of another table.
    QSet<QString> codigos;
    for (const db::Row &row : con.execute(S("SELECT CODIGO, NOMECARGO, TABELA FROM CARGOSSALARIOS WHERE EMPRESA = ? "
                                            "ORDER BY CODIGO"),
                                          {empresa})
                                  .rows) {
        codigos.insert(row[0].toString().trimmed());
        // With the rows in code order, a job name that occurs twice keeps its lowest code.
        if (row[2].toInt() == tabela && !porNome.contains(row[1].toString().trimmed()))
            porNome.insert(row[1].toString().trimmed(), row[0].toString().trimmed());
    }
    // By job name, then salary: the lowest salary of a new job's forms is its first level.
    QList<int> ordem;
    for (int i = 0; i < fichas.size(); ++i)
        ordem << i;
    // Sorts positions instead of the forms, so the caller's list keeps the order of the sheet.
    // Forms of one new job with salaries 1500 and 1200 are visited as 1200, then 1500: the first
    // inserts the job with SALARIO01 1200, the second just takes its code.
    std::stable_sort(ordem.begin(), ordem.end(), [&](int a, int b) {
        return fichas[a].funcao != fichas[b].funcao ? fichas[a].funcao < fichas[b].funcao : fichas[a].salini < fichas[b].salini;
    });
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO CARGOSSALARIOS (CODIGO, EMPRESA, TABELA, GRUPO, NOMECARGO, SALARIO01) "
                                     "VALUES (?, ?, ?, '01', ?, ?)"));
    // Not reset between jobs, so the search for a free code goes on from the last number tried.
    int n = 0;
    for (const int i : ordem) {
        FichaRegistro &f = fichas[i];
        QString codigo = porNome.value(f.funcao);
        if (codigo.isEmpty()) {
            // Tries "01001", "01002" and so on until one is free, filling gaps left among the
            // existing codes.
            do
                codigo = S("01%1").arg(++n, 3, 10, QLatin1Char('0'));
            while (codigos.contains(codigo));
            // The three digits are a minimum width, so number 1000 gives "011000", six characters.
            // That is how the end of the 999 codes of the group shows.
            if (codigo.size() > 5) {
                r.erro = S("Não há mais códigos livres no grupo 01 para a função %1.").arg(f.funcao);
                // The jobs counted so far are undone with the transaction, so their count must go
                // too.
                r.incluidas.clear();
                return r;  // the scope rolls back
            }
            ins.execute({codigo, empresa, tabela, f.funcao, QVariant::fromValue(f.salini)});
            // Recording the new job in both collections lets the next form with this name reuse it
            // and keeps its code from being given out twice.
            porNome.insert(f.funcao, codigo);
            codigos.insert(codigo);
            ++r.incluidas[S("CARGOSSALARIOS")];
        } else {
            ++r.repetidas;
        }
        f.codfun = codigo;
    }
    tr.commit();
    return r;
}

// Adds the forms as employees of one sector and state, numbering them after the company's highest
// code. The sector and the job codes are checked before the transaction opens; people already
// registered are passed over and counted.
ResultadoImportador ImportaCadastroFichas(db::Connection &con, int empresa, const QString &setor, const QString &uf,
                                          const QList<FichaRegistro> &fichas, const QDate &hoje)
{
    ResultadoImportador r;
    if (con.execute(S("SELECT FIRST 1 1 FROM SETORES WHERE EMPRESA = ? AND CODIGO = ?"), {empresa, setor}).rows.empty()) {
        r.erro = S("Setor %1 não cadastrado na empresa.").arg(setor);
        return r;
    }
    for (const FichaRegistro &f : fichas)
        if (f.codfun.isEmpty())
            r.recusa(QString(), f.linha, S("%1 sem função: importe os cargos antes").arg(f.nome));
    if (!r.gravou())
        return r;
    QSet<QString> cpfs, nomes;
    for (const db::Row &row : con.execute(S("SELECT CPF, NOME, DNASCTO FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows) {
        // Blank CPFs are left out of the set. The name key is kept for everyone, with or without a
        // CPF, so that a form lacking one can still be matched.
        if (!row[0].toString().trimmed().isEmpty())
            cpfs.insert(row[0].toString().trimmed());
        nomes.insert(row[1].toString().trimmed().toUpper() + S("|") + row[2].toDate().toString(Qt::ISODate));
    }
    db::TransactionScope tr(con);
    // An empty company gives 0, so its first employee gets 1; with a highest code of 120 the next
    // is 121. The number is raised only when a row is inserted, so people passed over leave no
    // gaps.
    int codigo = con.execute(S("SELECT COALESCE(MAX(CODIGO), 0) FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows[0][0].toInt();
    db::PreparedStatement ins(con, S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, NOME, NOMCID, RG, CTPS, ORGEMI, ENDERECO, TITTULO, "
                                     "FUNCAO, SETOR, NIVSAL, UF, NACIONALIDADE, DATAEMI, CODCAT, CPF, RAIS_VINC, ADMISSAO, "
                                     "DNASCTO, OBSERVACAO, DATACAD) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, '10', ?, '01', ?, "
                                     "10, ?, ?, 'Importado da Planilha', ?)"));
    // Blank texts and invalid dates go in as SQL NULL rather than as empty values.
    auto nulo = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    auto data = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    for (const FichaRegistro &f : fichas) {
        // Must be built like the keys loaded above, upper-case name, bar and ISO date, or known
        // people would be added again. A missing birth date leaves nothing after the bar.
        const QString chaveNome = f.nome.toUpper() + S("|") + f.dnascto.toString(Qt::ISODate);
        // A form with a CPF is compared by CPF alone, so two people who share a name and birth
        // date are both added if their numbers differ. Name and birth date decide only when the
        // form has no CPF.
        if (f.cpf.isEmpty() ? nomes.contains(chaveNome) : cpfs.contains(f.cpf)) {
            ++r.repetidas;
            continue;
        }
        ins.execute({++codigo, empresa, f.nome, nulo(f.nomcid), nulo(f.rg), nulo(f.ctps), nulo(f.orgemi), nulo(f.endereco),
                     nulo(f.titulo), f.codfun, setor, uf, data(f.dataemi), nulo(f.cpf), data(f.admissao), data(f.dnascto), hoje});
        // Keeping both sets up to date also catches a person who appears twice in the same list.
        if (!f.cpf.isEmpty())
            cpfs.insert(f.cpf);
        nomes.insert(chaveNome);
        ++r.incluidas[S("FUNCIONARIOS")];
    }
    tr.commit();
    return r;
}

// Handles five kinds of sheet in three stages: each row becomes a Linha, the target table picks a
// pair of statements, and each Linha is looked up and then written. The settings and catalogue
// items a kind depends on are tested before the workbook is read.
ResultadoImportador ImportaTabelaPlanilha(db::Connection &con, TabelaPlanilha qual, const QString &planilha,
                                          const ClientePlanilha &cliente)
{
    ResultadoImportador r;
    const int empresa = cliente.empresa;
    if (qual == TabelaPlanilha::Setores && (cliente.departamento.size() != 6 || !importacao::textoLimpo(cliente.departamento))) {
        r.erro = S("Informe o departamento com 6 caracteres.");
        return r;
    }
    if (qual == TabelaPlanilha::PlanoSaude
        && con.execute(S("SELECT FIRST 1 1 FROM TABREMDESC WHERE EMPRESA = ? AND CODIGO = ?"), {empresa, cliente.itemPlano}).rows.empty()) {
        r.erro = S("Item do plano de saúde \"%1\" não cadastrado na tabela de proventos e descontos.").arg(cliente.itemPlano);
        return r;
    }
    if (qual == TabelaPlanilha::Insalubridade
        && con.execute(S("SELECT FIRST 1 1 FROM TABREMDESC WHERE EMPRESA = ? AND CODIGO = '103'"), {empresa}).rows.empty()) {
        r.erro = S("Item 103 não cadastrado na tabela de proventos e descontos.");
        return r;
    }
    const office::ReadResult lido = office::readFirstSheet(planilha);
    if (!lido.ok) {
        r.erro = lido.error;
        return r;
    }
    const office::Sheet &p = lido.sheet;
    QSet<int> funcionarios;
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows)
        funcionarios.insert(row[0].toInt());
    auto texto = [&](int i, int c) { return p.at(i, c).text.trimmed(); };
    // An employee code of the sheet (a number cell or its digits).
    auto funcionario = [&](int i, int n) -> std::optional<int> {
        // On failure the refusal is already recorded, so the callers just go on to the next row.
        const auto c = importacao::inteiro(texto(i, 0));
        if (!c || *c <= 0) {
            r.recusa(QString(), n, S("código do funcionário \"%1\" não é um número").arg(texto(i, 0)));
            return std::nullopt;
        }
        if (!funcionarios.contains(*c)) {
            r.recusa(QString(), n, S("funcionário %1 não cadastrado na empresa").arg(*c));
            return std::nullopt;
        }
        return c;
    };
    struct Linha {
        // Identifies the row within the sheet, to find repetitions; it is separate from the lookup
        // key of the database built further down.
        QString chave;
        // In the order of the placeholders of the write statement. The lookup picks from it by
        // index, so a change of order here must be followed there.
        std::vector<QVariant> valores;
    };
    std::vector<Linha> linhas;
    QHash<QString, int> vistos;
    // The IbgeZuzaz sheet is read from its first row; in the others the first row is a heading.
    const int primeira = qual == TabelaPlanilha::IbgeZuzaz ? 0 : 1;
    for (int i = primeira; i < p.rowCount(); ++i) {
        const int n = i + 1;
        bool vazia = true;
        // Looks at columns 0 to 19; a row with text only beyond them counts as blank.
        for (int c = 0; c < 20 && vazia; ++c)
            vazia = texto(i, c).isEmpty();
        if (vazia)
            continue;
        bool limpa = true;
        for (int c = 0; c < 20; ++c)
            limpa = limpa && importacao::textoLimpo(texto(i, c));
        if (!limpa) {
            r.recusa(QString(), n, S("caractere de controle na linha"));
            continue;
        }
        Linha l;
        // A continue inside these cases leaves the switch and goes on to the next row of the
        // sheet, so a refused row does not reach the repetition test or linhas.
        switch (qual) {
        case TabelaPlanilha::Setores: {
            QString sec = texto(i, 7);
            // Restores zeros a number cell has lost: "7" becomes "007". With department "001002"
            // the full sector code is then "001002007".
            if (importacao::digitos(sec, int(sec.size())) && !sec.isEmpty() && sec.size() < 3)
                sec = sec.rightJustified(3, QLatin1Char('0'));
            const QString nome = texto(i, 8);
            if (sec.size() != 3) {
                r.recusa(QString(), n, S("setor \"%1\" não tem 3 caracteres").arg(texto(i, 7)));
                continue;
            }
            if (nome.isEmpty()) {
                r.recusa(QString(), n, S("setor sem nome"));
                continue;
            }
            const QString codigo = cliente.departamento + sec;
            // CODSEC receives the first three characters of the department, not the three of the
            // sheet. The name keeps its first letter and up to 40 more in lower case, 41 in total.
            l = Linha{codigo, {cliente.departamento, codigo, empresa, cliente.departamento.left(3), nome.left(1) + nome.mid(1, 40).toLower()}};
            break;
        }
        case TabelaPlanilha::Ibge:
        case TabelaPlanilha::IbgeZuzaz: {
            // The two city layouts differ in their columns, and only the IbgeZuzaz names are
            // stripped of accents and put in upper case.
            const bool z = qual == TabelaPlanilha::IbgeZuzaz;
            const QString uf = texto(i, z ? 0 : 1).toUpper();
            const QString codigo = texto(i, z ? 7 : 2);
            const QString cidade = z ? RemoveAcentosMaiusculas(texto(i, 8)) : texto(i, 3);
            if (!importacao::ufsIbge().contains(uf)) {
                r.recusa(QString(), n, S("UF \"%1\" desconhecida").arg(uf));
                continue;
            }
            // The code must have 7 digits and begin with the prefix of its state. The state has to
            // be tested first, as an unknown one has no prefix to compare with.
            if (!importacao::digitos(codigo, 7) || !codigo.startsWith(importacao::ufsIbge().value(uf))) {
                r.recusa(QString(), n, S("código \"%1\" não é de uma cidade de %2").arg(codigo, uf));
                continue;
            }
            if (cidade.isEmpty() || cidade.size() > 50) {
                r.recusa(QString(), n, S("cidade \"%1\" vazia ou longa demais").arg(cidade));
                continue;
            }
            l = Linha{codigo, {codigo, uf, cidade}};
            break;
        }
        case TabelaPlanilha::Insalubridade: {
            const auto f = funcionario(i, n);
            if (!f)
                continue;
            l = Linha{QString::number(*f), {empresa, *f}};
            break;
        }
        case TabelaPlanilha::PlanoSaude: {
            const auto f = funcionario(i, n);
            if (!f)
                continue;
            const auto v = Currency::parseBrazilian(texto(i, 3));
            // Zero is refused too: this import switches the plan on, so a line without an amount
            // has no meaning here.
            if (!v || *v <= Currency()) {
                r.recusa(QString(), n, S("valor do plano \"%1\" não é um valor acima de zero").arg(texto(i, 3)));
                continue;
            }
            l = Linha{QString::number(*f), {cliente.itemPlano, QVariant::fromValue(*v), empresa, *f}};
            break;
        }
        case TabelaPlanilha::Niveis: {
            const auto f = funcionario(i, n);
            if (!f)
                continue;
            const auto nivel = importacao::inteiro(texto(i, 6));
            // Zero passes this test because it stands for a blank level and is skipped just below.
            if (!nivel || *nivel < 0 || *nivel > 12) {
                r.recusa(QString(), n, S("nível \"%1\" fora de 1 a 12").arg(texto(i, 6)));
                continue;
            }
            if (*nivel == 0)
                continue;  // no level given: the employee keeps his
            l = Linha{QString::number(*f), {*nivel, empresa, *f}};
            break;
        }
        }
        // The first row of a sector wins and later ones are dropped silently. In the other kinds a
        // second row for the same key refuses the sheet, even with equal values, and the message
        // gives the line of the first.
        if (vistos.contains(l.chave)) {
            if (qual != TabelaPlanilha::Setores)  // a sector's rows repeat its code by design
                r.recusa(QString(), n, S("%1 repetido (linha %2)").arg(l.chave).arg(vistos.value(l.chave)));
            continue;
        }
        vistos.insert(l.chave, n);
        linhas.push_back(l);
    }
    if (!r.gravou())
        return r;

    // For the inserts, existe finds a row with the same key. For the two updates it finds an
    // employee who already has the new values, so that unchanged employees count as repeated and
    // not as altered.
    QString existe, grava, tabela;
    bool altera = false;
    switch (qual) {
    case TabelaPlanilha::Setores:
        existe = S("SELECT 1 FROM SETORES WHERE CODIGO = ? AND EMPRESA = ?");
        grava = S("INSERT INTO SETORES (CODDEP, CODIGO, EMPRESA, CODSEC, NOMESETOR) VALUES (?, ?, ?, ?, ?)");
        tabela = S("SETORES");
        break;
    case TabelaPlanilha::Ibge:
    case TabelaPlanilha::IbgeZuzaz:
        existe = S("SELECT 1 FROM CIDADES_IBGE WHERE CODIGO = ?");
        grava = S("INSERT INTO CIDADES_IBGE (CODIGO, UF, CIDADE) VALUES (?, ?, ?)");
        tabela = S("CIDADES_IBGE");
        break;
    case TabelaPlanilha::Insalubridade:
        existe = S("SELECT 1 FROM RDEFIXAS WHERE CODRDE = '103' AND EMPRESA = ? AND MATFUN = ?");
        grava = S("INSERT INTO RDEFIXAS (EMPRESA, MATFUN, CODRDE, INCIDE, VALRDE, TIPRDE) VALUES (?, ?, '103', 'M', 20, 'P')");
        tabela = S("RDEFIXAS");
        break;
    case TabelaPlanilha::PlanoSaude:
        existe = S("SELECT 1 FROM FUNCIONARIOS WHERE EMP = ? AND CODIGO = ? AND RDE_PLANO = ? AND VALOR_PLANO = ? "
                   "AND PLANO_SAUDE = 1");
        grava = S("UPDATE FUNCIONARIOS SET RDE_PLANO = ?, VALOR_PLANO = ?, PLANO_SAUDE = 1 WHERE EMP = ? AND CODIGO = ?");
        tabela = S("FUNCIONARIOS");
        altera = true;
        break;
    case TabelaPlanilha::Niveis:
        existe = S("SELECT 1 FROM FUNCIONARIOS WHERE EMP = ? AND CODIGO = ? AND NIVSAL = ?");
        grava = S("UPDATE FUNCIONARIOS SET NIVSAL = ? WHERE EMP = ? AND CODIGO = ?");
        tabela = S("FUNCIONARIOS");
        altera = true;
        break;
    }
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, grava);
    for (const Linha &l : linhas) {
        // The lookup wants its values in another order than the write. For a health plan, valores
        // is item, amount, company, employee, while the lookup takes company, employee, item,
        // amount.
        std::vector<QVariant> chave;
        switch (qual) {
        case TabelaPlanilha::Setores: chave = {l.valores[1], empresa}; break;
        case TabelaPlanilha::Ibge:
        case TabelaPlanilha::IbgeZuzaz: chave = {l.valores[0]}; break;
        case TabelaPlanilha::Insalubridade: chave = {empresa, l.valores[1]}; break;
        case TabelaPlanilha::PlanoSaude: chave = {empresa, l.valores[3], l.valores[0], l.valores[1]}; break;
        case TabelaPlanilha::Niveis: chave = {empresa, l.valores[2], l.valores[0]}; break;
        }
        if (!con.execute(existe, chave).rows.empty()) {
            ++r.repetidas;
            continue;
        }
        ins.execute(l.valores);
        // The updates are counted under alteradas and the inserts under incluidas, by table name.
        ++(altera ? r.alteradas : r.incluidas)[tabela];
    }
    tr.commit();
    return r;
}

// Reads one employee per row, in one of two column layouts, together with the fixed items and
// health plan. Codes are loaded into sets first so that rows can be checked without a query for
// each. Employees whose code exists are left untouched, their fixed items included.
ResultadoImportador ImportaFuncionariosPlanilha(db::Connection &con, CadastroPlanilha qual, const QString &planilha,
                                                const ClientePlanilha &cliente)
{
    ResultadoImportador r;
    const int empresa = cliente.empresa;
    const bool lab = qual == CadastroPlanilha::Lab;
    // A fixed item and the sheet column that turns it on. The cell works as a switch: a positive
    // amount there gives the employee the item with percentual as VALRDE, whatever the amount. In
    // the Lab layout a 150 in column 9 gives item 103 with 20.
    struct Fixo {
        int coluna;
        QString codigo, incide;
        int percentual;
    };
    const std::vector<Fixo> fixos = lab ? std::vector<Fixo>{{9, S("103"), S("M"), 20}}
                                        : std::vector<Fixo>{{13, S("115"), S("S"), 4},
                                                            {14, S("105"), S("S"), 10},
                                                            {15, S("103"), S("M"), 20},
                                                            {17, cliente.itemCliente, S("S"), 10}};
    const int colAdmissao = lab ? 5 : 9, colJornada = lab ? 6 : 10, colPlano = lab ? 15 : 19;
    QSet<QString> itens, setores, cargos;
    QSet<int> existentes;
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM TABREMDESC WHERE EMPRESA = ?"), {empresa}).rows)
        itens.insert(row[0].toString().trimmed());
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM SETORES WHERE EMPRESA = ?"), {empresa}).rows)
        setores.insert(row[0].toString().trimmed());
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM CARGOSSALARIOS WHERE EMPRESA = ?"), {empresa}).rows)
        cargos.insert(row[0].toString().trimmed());
    for (const db::Row &row : con.execute(S("SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows)
        existentes.insert(row[0].toInt());
    const office::ReadResult lido = office::readFirstSheet(planilha);
    if (!lido.ok) {
        r.erro = lido.error;
        return r;
    }
    const office::Sheet &p = lido.sheet;
    auto texto = [&](int i, int c) { return p.at(i, c).text.trimmed(); };
    struct Novo {
        std::vector<QVariant> valores;
        std::vector<std::pair<QString, Fixo>> fixos;  // item code and its settings
    };
    std::vector<Novo> novos;
    QHash<int, int> vistos;
    for (int i = 1; i < p.rowCount(); ++i) {
        const int n = i + 1;
        bool vazia = true;
        for (int c = 0; c < 20 && vazia; ++c)
            vazia = texto(i, c).isEmpty();
        if (vazia)
            continue;
        // Comparing the number of refusals before and after the tests lets a row report all its
        // problems at once and still be skipped as a whole.
        const int antes = int(r.recusadas.size());
        auto recusa = [&](const QString &m) { r.recusa(QString(), n, m); };
        const auto codigo = importacao::inteiro(texto(i, 0));
        const auto cartao = importacao::inteiro(texto(i, 1));
        const QString nome = texto(i, 2), funcao = texto(i, 3);
        // In the Lab layout the employees share one sector; in the other the sheet gives the final
        // part, joined to the department.
        const QString setor = lab ? cliente.setorLab : cliente.departamento + texto(i, 7);
        // A real date cell is taken as it is; a text must read as dd/MM/yyyy.
        const QDate admissao = p.at(i, colAdmissao).kind == office::CellKind::Date ? p.at(i, colAdmissao).date
                                                                                   : QDate::fromString(texto(i, colAdmissao), S("dd/MM/yyyy"));
        const auto jornada = importacao::inteiro(texto(i, colJornada));
        const QString planoTexto = texto(i, colPlano);
        // A blank cell means no plan and becomes zero, while an empty optional is kept for a text
        // that does not parse.
        const auto plano = planoTexto.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parseBrazilian(planoTexto);
        if (!codigo || *codigo <= 0)
            recusa(S("código \"%1\" não é um número").arg(texto(i, 0)));
        else if (vistos.contains(*codigo))
            recusa(S("código %1 repetido (linha %2)").arg(*codigo).arg(vistos.value(*codigo)));
        if (!cartao)
            recusa(S("cartão \"%1\" não é um número").arg(texto(i, 1)));
        if (nome.isEmpty() || nome.size() > 50 || !importacao::textoLimpo(nome))
            recusa(S("nome \"%1\" vazio, longo demais ou com caractere de controle").arg(nome));
        if (!cargos.contains(funcao))
            recusa(S("função \"%1\" não cadastrada").arg(funcao));
        if (!setores.contains(setor))
            recusa(S("setor \"%1\" não cadastrado").arg(setor));
        if (!admissao.isValid())
            recusa(S("data de admissão \"%1\" inválida").arg(texto(i, colAdmissao)));
        if (!jornada || *jornada < 0 || *jornada > 999)
            recusa(S("jornada \"%1\" não é um número de horas").arg(texto(i, colJornada)));
        if (!plano || *plano < Currency())
            recusa(S("valor do plano \"%1\" não é um valor").arg(planoTexto));
        else if (*plano > Currency() && !itens.contains(cliente.itemPlano))
            recusa(S("item do plano de saúde \"%1\" não cadastrado").arg(cliente.itemPlano));
        Novo novo;
        for (const Fixo &fx : fixos) {
            const QString t = texto(i, fx.coluna);
            const auto v = t.isEmpty() ? std::optional<Currency>(Currency()) : Currency::parseBrazilian(t);
            if (!v) {
                recusa(S("coluna %1 \"%2\" não é um valor").arg(fx.coluna).arg(t));
                continue;
            }
            // Zero, blank or negative means the employee does not have the item, so its code need
            // not exist in the catalogue.
            if (*v <= Currency())
                continue;
            if (!itens.contains(fx.codigo)) {
                recusa(S("item \"%1\" não cadastrado").arg(fx.codigo));
                continue;
            }
            novo.fixos.emplace_back(fx.codigo, fx);
        }
        if (int(r.recusadas.size()) != antes)
            continue;
        // From here the optionals are known to hold values, since a row lacking one was skipped
        // above. Codes are recorded for accepted rows only, so the repetition message refers to a
        // line that passed.
        vistos.insert(*codigo, n);
        const bool temPlano = *plano > Currency();
        // Follows the placeholders of the insert into FUNCIONARIOS, and the write loop reads the
        // employee code back from position 0. Without a plan the item is NULL, the amount zero and
        // the flag 0.
        novo.valores = {*codigo, empresa, *cartao, nome, funcao, setor, admissao, *jornada,
                        temPlano ? QVariant(cliente.itemPlano) : QVariant(), QVariant::fromValue(*plano), temPlano ? 1 : 0};
        novos.push_back(novo);
    }
    if (!r.gravou())
        return r;
    db::TransactionScope tr(con);
    db::PreparedStatement ins(con, S("INSERT INTO FUNCIONARIOS (CODIGO, EMP, CARTAO, NOME, FUNCAO, SETOR, ADMISSAO, JORNADA, "
                                     "RDE_PLANO, VALOR_PLANO, PLANO_SAUDE, NIVSAL, ES2200_152) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, '101')"));
    db::PreparedStatement fixo(con, S("INSERT INTO RDEFIXAS (EMPRESA, MATFUN, CODRDE, INCIDE, VALRDE, TIPRDE) "
                                      "VALUES (?, ?, ?, ?, ?, 'P')"));
    for (const Novo &nv : novos) {
        const int codigo = nv.valores[0].toInt();
        // The fixed items are skipped along with the employee, so a second run of the same sheet
        // does not add them again.
        if (existentes.contains(codigo)) {
            ++r.repetidas;
            continue;
        }
        ins.execute(nv.valores);
        ++r.incluidas[S("FUNCIONARIOS")];
        for (const auto &[cod, fx] : nv.fixos) {
            fixo.execute({empresa, codigo, cod, fx.incide, fx.percentual});
            ++r.incluidas[S("RDEFIXAS")];
        }
    }
    // Employees and their fixed items are committed together, so an employee is not left without
    // the items of his row.
    tr.commit();
    return r;
}

} // namespace zuzaz
