/*
 * Brings payroll, termination and vacation data from another payroll system's Firebird database
 * into this system's tables, and event codes from a spreadsheet. The importers that read that
 * database expect it already open; they translate its events into local codes through TABREMDEPARA
 * and take the incidences from the company's TABREMDESC rows. An employee or item that cannot be
 * placed is collected as a difference and the run goes on, while a condition that stops the whole
 * run is thrown as RecusaLancamento. In those importers the refusals and the confirmation question
 * come before the first write, and a single commit ends the run, after the differences are stored.
 */
#include "ImportaOutroSistema.h"

#include "platform/currency/Currency.h"
#include "platform/db/ConsultaRestrita.h"
#include "platform/db/FbConnection.h"
#include "platform/office/Spreadsheet.h"
#include "platform/db/PreparedStatement.h"
#include "platform/textfile/TextFile.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace zuzaz {

namespace {

// Literals here hold accented Portuguese text, so they are decoded as UTF-8 explicitly.
QString S(const char *t) { return QString::fromUtf8(t); }

// A value that does not convert becomes a default Currency instead of stopping the import, so
// callers can add and compare the result without checking it.
Currency moeda(const QVariant &v) { return Currency::fromVariant(v).value_or(Currency()); }

// A pay item is money paid: cents, half away from zero.
Currency centavos(const Currency &v) { return v.rounded(2, Rounding::HalfAwayZero); }

// Firebird's answers for a file it cannot open as a database of its own on-disk version.
constexpr long GdsOdsAntigo = 335544379;     // isc_wrong_ods
constexpr long GdsFormatoInvalido = 335544323; // isc_bad_db_format

// nossoCod stays text because the split between earnings and deductions compares it in text order.
// tipoLan is the entry type, part of the key of a history item.
struct Mapa {
    QString nossoCod;
    int tipoLan = 0;
};

// The fields stand in the column order of the SELECT in leTabelaItens, which fills them by
// position: a column moved there must move here too.
struct ItemTabela {
    QString inss, ir, fgts, sindical, extra, rsr, adc, decimo, ferias;
};

// The code map: the first row of each of the other system's codes; a batch import takes
// only the entry types below 3.
QHash<QString, Mapa> leMapaCodigos(db::Connection &con, bool soTiposDoLote = false)
{
    QHash<QString, Mapa> mapa;
    // The parameter switches the filter: 0 makes the first half of the OR true and lets all rows
    // through, 1 leaves only TIPOLAN < 3. As the filter runs before the first row is chosen, a
    // code with rows of type 3 and then type 1 maps to the type 1 row in a batch import and to the
    // type 3 row otherwise.
    for (const db::Row &r : con.execute(S("SELECT COD_OUT, NOSSO_COD, TIPOLAN FROM TABREMDEPARA WHERE COD_OUT IS NOT NULL "
                                          "AND (? = 0 OR TIPOLAN < 3) ORDER BY CODIGO"),
                                        {soTiposDoLote ? 1 : 0})
                            .rows) {
        // Both codes are trimmed because lookups compare whole strings; padding left on either
        // would make a mapped event look unmapped.
        const QString cod = r[0].toString().trimmed();
        // QHash::insert would replace an earlier entry, so this test is what lets the lowest
        // CODIGO win.
        if (!mapa.contains(cod))
            mapa.insert(cod, Mapa{r[1].toString().trimmed(), r[2].toInt()});
    }
    return mapa;
}

// The company's pay items with the incidences an imported item takes.
QHash<QString, ItemTabela> leTabelaItens(db::Connection &con, int empresa)
{
    QHash<QString, ItemTabela> tabela;
    for (const db::Row &r : con.execute(S("SELECT CODIGO, INSS, IR, FGTS, SINDICAL, EXTRA, RSR, ADC, DECIMO, FERIAS "
                                          "FROM TABREMDESC WHERE EMPRESA = ?"),
                                        {empresa})
                                .rows) {
        auto t = [&](int i) { return r[size_t(i)].toString().trimmed(); };
        tabela.insert(t(0), ItemTabela{t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9)});
    }
    return tabela;
}

// valor is kept as the other system gave it; the callers round it to cents and pass the rounded
// amount on separately.
struct ItemOutro {
    int evento = 0;
    QString nome;
    Currency referencia, valor;
    // The payroll importers fill this from the other system's INC_INSS, the vacation import from
    // the local pay item table.
    QString incInss;
};

// Where and how an item of the other system lands in the history.
struct ItemHistorico {
    // tipo goes to the TIPO column and is not the entry type: that one comes from Mapa::tipoLan
    // and goes to TIPORDE. ini and fim are the first and last day of the month.
    int empresa;
    QString mesAno;
    int mat;
    QVariant setor;
    int tipo;  // 1 in the batch import, else 0
    QDate ini, fim;
};

// The history item of the employee, month, code and entry type updated, or added, from the
// other system's item (VALOR in cents; VALREM or VALDES by the code, the other side kept).
void gravaItemHistorico(db::Connection &con, const ItemHistorico &h, const ItemOutro &it, const Currency &valor, const Mapa &m,
                        const ItemTabela &t, ResultadoLancamento &linhas)
{
    // This is a text comparison, not a numeric one: "1000" sorts before "501" and counts as an
    // earning, while "60" sorts after it and counts as a deduction.
    const bool provento = m.nossoCod < S("501");
    QString lado = provento ? S(", VALREM = ?") : S(", VALDES = ?");
    // The order must follow the SQL below: sixteen values for camposItem, then the amount once
    // more for the VALREM or VALDES column in lado, then the five key values of the WHERE clause.
    std::vector<QVariant> pi{h.tipo, QVariant::fromValue(it.referencia), QVariant::fromValue(valor),
                             t.adc, t.extra, t.fgts, it.incInss, t.ir, t.rsr, t.sindical, h.setor, t.decimo,
                             t.ferias, S("Imp. SPDATA"), h.ini, h.fim, QVariant::fromValue(valor),
                             h.mat, h.empresa, h.mesAno, m.nossoCod, m.tipoLan};
    const QString camposItem = S("TIPO = ?, QUANT = ?, VALOR = ?, INCADC = ?, INCEXTRA = ?, INCFGTS = ?, INCINSS = ?, "
                                 "INCIRRF = ?, INCRSR = ?, INCSINDICAL = ?, CODSET = ?, DECIMO = ?, FERIAS = ?, "
                                 "OBSERVACAO = ?, DATINI = ?, DATFIM = ?, CTA_CONTABIL = ''")
                               + lado;
    // The entry type is part of the key, so the same code may stand twice in one month under
    // different types.
    const QString chave = S(" WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ? AND CODRDE = ? AND TIPORDE = ?");
    // The count of updated rows decides whether the item already exists, so importing the same
    // month again changes its rows instead of doubling them.
    if (con.execute(S("UPDATE RDEGERAL SET ") + camposItem + chave, pi).rowsAffected > 0) {
        ++linhas.alteradas[S("RDEGERAL")];
    } else {
        // Only the key is inserted. The same UPDATE then runs again with the same parameters and
        // fills the rest, so the long column list exists in one place.
        con.execute(S("INSERT INTO RDEGERAL (MATFUN, EMPRESA, MESANO, CODRDE, TIPORDE) VALUES (?, ?, ?, ?, ?)"),
                    {h.mat, h.empresa, h.mesAno, m.nossoCod, m.tipoLan});
        con.execute(S("UPDATE RDEGERAL SET ") + camposItem + chave, pi);
        ++linhas.incluidas[S("RDEGERAL")];
    }
}

// The other system's payroll record of an employee: its totals and name.
struct FichaOutro {
    // Amounts are as read, not rounded. salFam is needed only to take it out of the earnings for
    // BASEMP.
    Currency proventos, descontos, liquido, salFam, baseInss, baseIrrf;
    QString nome;
};

// The employee's history header of the month updated, or added, from the other system's
// record (released, STATUS 2; the bases from the INSS base). True when added.
bool gravaCabecalho(db::Connection &con, const ItemHistorico &h, const FichaOutro &f, const QVariant &funcao, const QVariant &codcon,
                    int codAft, int lote)
{
    const QVariant bInss = QVariant::fromValue(f.baseInss);
    // BASDEC, BASEXT, BASFER, BASFGTS and BASINSS all take the INSS base.
    std::vector<QVariant> pc{QVariant::fromValue(f.proventos), QVariant::fromValue(f.descontos), QVariant::fromValue(f.liquido),
                             h.setor, f.nome.left(50), funcao, codcon, h.ini, h.fim, codAft, bInss,
                             QVariant::fromValue(f.proventos - f.salFam), bInss, bInss, bInss, bInss,
                             QVariant::fromValue(f.baseIrrf), lote};
    // DIASTRAB is a fixed 30 whatever the length of the month. STATUS 2 is provisional: the
    // importers that call this set it again, to 9 or 2, once the items have been added up against
    // the net pay.
    const QString campos = S("BRUTO = ?, DESCTO = ?, LIQUIDO = ?, CODSET = ?, NOME = ?, FUNCAO = ?, CODCON = ?, DIASTRAB = 30, "
                             "DATINI = ?, DATFIM = ?, STATUS = 2, CODAFT = ?, BASDEC = ?, BASEMP = ?, BASEXT = ?, "
                             "BASFER = ?, BASFGTS = ?, BASINSS = ?, BASIRRF = ?, LOTE = ?");
    // The three key values go last, where the WHERE clause expects them; the same vector serves
    // both runs of the statement. BASEMP is earnings less salFam: with 3000.00 and 50.00 it
    // becomes 2950.00.
    pc.insert(pc.end(), {h.mat, h.empresa, h.mesAno});
    const QString sql = S("UPDATE FOLGERAL SET ") + campos + S(" WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?");
    if (con.execute(sql, pc).rowsAffected > 0)
        return false;
    // As with the items, a bare key row is inserted and the UPDATE repeated, so a new header and a
    // changed one get exactly the same columns.
    con.execute(S("INSERT INTO FOLGERAL (MATFUN, EMPRESA, MESANO) VALUES (?, ?, ?)"), {h.mat, h.empresa, h.mesAno});
    con.execute(sql, pc);
    return true;
}

// The run's differences, kept with the company that imported (each company lists its own).
void gravaDiferencas(db::Connection &con, const QList<DiferencaImportacao> &difs, int empresa, const QString &mesAno,
                     ResultadoLancamento &linhas)
{
    // Called once per run, after the loop over the employees or items and before the commit, so
    // the list is stored together with the data it explains.
    for (const DiferencaImportacao &d : difs) {
        // An empty codRde is stored as NULL, which marks differences without a local code: an
        // unmapped event, an employee not found or a net pay that does not match.
        con.execute(S("INSERT INTO ERROS_IMPFOL (EMPRESA, MATFUN, MESANO, OBSERVACAO, COD_OUT, CODRDE, NOSSO_VAL, VALOR_OUT, "
                      "DIFERENCA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {empresa, d.matFun, mesAno, d.observacao, d.codOutro, d.codRde.isEmpty() ? QVariant() : QVariant(d.codRde),
                     QVariant::fromValue(d.nossoValor), QVariant::fromValue(d.valorOutro), QVariant::fromValue(d.diferenca)});
        ++linhas.incluidas[S("ERROS_IMPFOL")];
    }
}

} // namespace

void AbreBancoOutroSistema(db::Connection &outro, const QString &caminho, const QString &usuario, const QString &senha)
{
    db::ConnectionParams p;
    p.database = caminho;
    p.user = usuario;
    p.password = senha;
    // A failure to open is turned into RecusaLancamento, the exception the importers also use, so
    // a caller handles one kind of refusal. The two format errors get their own text because the
    // user can act on them by restoring a backup; any other error passes on the database's
    // message.
    try {
        outro.open(p);
    } catch (const db::DbError &e) {
        if (e.gdsCode() == GdsOdsAntigo || e.gdsCode() == GdsFormatoInvalido)
            throw RecusaLancamento(S("O banco do outro sistema (%1) é de uma versão do Firebird que esta instalação não abre. "
                                     "Restaure-o primeiro de um backup (gbak) nesta versão; nada foi importado.")
                                       .arg(caminho));
        throw RecusaLancamento(S("Não foi possível abrir o banco do outro sistema (%1): %2").arg(caminho, e.message()));
    }
    // The importers below only run SELECTs on this connection and neither open it nor start its
    // transaction, so this function has to come first. The read-only transaction keeps the other
    // system's data from being changed.
    db::iniciaTransacaoSomenteLeitura(outro);
}

QString ResultadoFolhaOutroSistema::mensagem() const
{
    // The general text comes from linhas, and only its opening sentence is exchanged for one with
    // this import's counts. The match is literal: if that sentence is worded differently in
    // linhas.mensagem(), the replacement does nothing and the counts do not appear.
    QString texto = linhas.mensagem();
    texto.replace(S("Lançamento concluído."), S("Importação concluída: %1 funcionário(s), %2 conferido(s) com o líquido do outro "
                                                 "sistema, %3 diferença(s) listada(s).")
                                                  .arg(funcionarios)
                                                  .arg(conferidos)
                                                  .arg(diferencas.size()));
    return texto;
}

// Works in two stages. First the whole batch is read into memory: records, items by employee,
// terminations and vacations. Then each employee is matched by CPF, gets a header and items, and
// has the imported net compared with the other system's net. Last come the differences and the
// month's totals in FOL_CONF. outro must be open and mes must be from 1 to 12, as it builds the
// dates.
ResultadoFolhaOutroSistema ImportaFolhaOutroSistema(db::Connection &con, db::Connection &outro, int empresa, int mes, int ano,
                                             FormaImportacao forma, const PerguntaPasse &pergunta,
                                             const ProgressoImportacao &progresso)
{
    // The batch form differs in five ways: it accepts a month already in the history, maps only
    // entry types below 3, writes TIPO 1, skips terminated employees and looks for vacations
    // without a receipt.
    const bool lote = forma == FormaImportacao::Lote;
    const QString mesAno = MesAnoDoLancamento(mes, ano);
    const QString mesTexto = S("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    const QDate dataIni(ano, mes, 1);
    // daysInMonth takes care of leap years: February 2024 ends on the 29th, February 2023 on the
    // 28th.
    const QDate dataFim(ano, mes, dataIni.daysInMonth());

    // The writes on con below count only once commit is reached at the end; a refusal or database
    // error leaves by exception before that.
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // When the month has several batches, the one with the lowest ID_REMESSA is taken and the
    // others are not read.
    const db::QueryResult remessa = outro.execute(
        S("SELECT FIRST 1 ID_REMESSA FROM FPREMESSA WHERE MES_PROC = ? AND ANO_PROC = ? ORDER BY ID_REMESSA"), {mes, ano});
    if (remessa.rows.empty())
        throw RecusaLancamento(S("O outro sistema não tem folha de %1; nada foi importado.").arg(mesTexto));
    const QVariant idRemessa = remessa.rows[0][0];
    // Outside the batch form one header in the company's month is enough to refuse. The batch form
    // goes on, and existing headers and items are updated by the UPDATE-first writes.
    if (!lote && !con.execute(S("SELECT FIRST 1 1 FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"), {empresa, mesAno}).rows.empty())
        throw RecusaLancamento(S("A folha de %1 já está no histórico da empresa %2; nada foi importado.").arg(mesTexto).arg(empresa));

    // The inner join drops records whose COD_FUNC has no FPFUNC row; they do not enter the totals
    // or the employee count either.
    const db::QueryResult fichas = outro.execute(
        S("SELECT F.COD_FUNC, F.PROVENTOS, F.DESCONTOS, F.LIQUIDO, F.SAL_FAM, F.BASE_INSS, F.BASE_IRRF, U.NOME, U.NRO_CPF "
          "FROM FPFICHAF F JOIN FPFUNC U ON U.COD_FUNC = F.COD_FUNC WHERE F.ID_REMESSA = ? ORDER BY U.NOME"),
        {idRemessa});
    // Earnings before deductions, each in event order; events 19 and 61 and items not
    // above zero are not brought.
    QHash<int, QList<ItemOutro>> itens;
    // One query serves all employees and the rows are grouped by COD_FUNC here, so no query per
    // employee is needed later. The 7 in ORDER BY is the seventh column, TIPO, where '0' puts
    // earnings before '1', deductions. A NULL amount fails the > 0 test and is left out as well.
    for (const db::Row &r : outro.execute(
                                 S("SELECT I.COD_FUNC, E.COD_EVENTO, E.NOME, I.REFERENCIA, I.VR_PROCESSADO, I.INC_INSS, "
                                   "CASE WHEN E.TP_EVENTO = 'P' THEN '0' WHEN E.TP_EVENTO = 'D' THEN '1' END AS TIPO "
                                   "FROM FPFICHA_EVENTO I JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
                                   "WHERE I.ID_REMESSA = ? AND I.VR_PROCESSADO > 0 AND E.COD_EVENTO <> 61 AND E.COD_EVENTO <> 19 "
                                   "ORDER BY I.COD_FUNC, 7, E.COD_EVENTO"),
                                 {idRemessa})
                             .rows)
        itens[r[0].toInt()].append(ItemOutro{r[1].toInt(), r[2].toString().trimmed(), moeda(r[3]), moeda(r[4]),
                                             r[5].toString().trimmed()});
    // Collected for both forms, but the loop looks at it only in the batch form.
    QSet<int> rescindidos;
    for (const db::Row &r : outro.execute(S("SELECT COD_FUNC FROM FPRESCISAO WHERE ID_REMESSA = ?"), {idRemessa}).rows)
        rescindidos.insert(r[0].toInt());
    QHash<int, QDate> ferias;  // the first vacation of the employee in the batch
    for (const db::Row &r : outro.execute(S("SELECT COD_FUNC, DTA_INI_GOZO FROM FPFERIAS WHERE ID_REMESSA = ? ORDER BY DTA_INI_GOZO"),
                                          {idRemessa})
                                .rows)
        if (!ferias.contains(r[0].toInt()))
            ferias.insert(r[0].toInt(), r[1].toDate());

    // In a batch an event whose only map rows have type 3 or above is missing from this map, so it
    // ends up in the differences as having no matching code.
    const QHash<QString, Mapa> mapa = leMapaCodigos(con, lote);
    const QHash<QString, ItemTabela> tabela = leTabelaItens(con, empresa);

    ResultadoFolhaOutroSistema res;
    // Checked before the question, so the user is never asked to confirm an import of zero
    // employees.
    if (fichas.rows.empty())
        throw RecusaLancamento(S("O lote de %1 do outro sistema não tem funcionários; nada foi importado.").arg(mesTexto));
    // An empty pergunta means the import runs without asking. The question comes before the first
    // write, so cancelling has nothing to undo.
    if (pergunta && !pergunta(S("Importar a folha de %1 do outro sistema: %2 funcionário(s) para o histórico (FOLGERAL e "
                                "RDEGERAL) da empresa %3. Confirma?")
                                  .arg(mesTexto)
                                  .arg(fichas.rows.size())
                                  .arg(empresa)))
        throw RecusaLancamento(TextoPasseCancelado());

    // The difference is ours minus theirs. An item of 150.00 that was not imported has 0 on our
    // side and is listed as -150.00; a net of 2500.00 against 2480.00 is listed as 20.00. The note
    // is cut to 200 characters.
    auto diferenca = [&](int matFun, const QString &codOutro, const QString &codRde, const QString &obs,
                         const Currency &nosso = Currency(), const Currency &deles = Currency()) {
        res.diferencas.append(DiferencaImportacao{matFun, codOutro, codRde, obs.left(200), nosso, deles, nosso - deles});
    };

    Currency outroBruto, outroDescto, outroLiquido;
    int feitos = 0;
    const int total = int(fichas.rows.size());
    for (const db::Row &f : fichas.rows) {
        // The counter moves at the top of the loop, so employees left by continue are counted too.
        // The first call reports 0 done, and the call after the loop reports the full total.
        if (progresso)
            progresso(feitos++, total);
        const int codFunc = f[0].toInt();
        const Currency proventos = moeda(f[1]), descontos = moeda(f[2]), liquido = moeda(f[3]), salFam = moeda(f[4]),
                       baseInss = moeda(f[5]), baseIrrf = moeda(f[6]);
        const QString nome = f[7].toString().trimmed(), cpf = f[8].toString().trimmed();
        // Summed before any continue, so employees not found here or skipped as terminated still
        // count on the other system's side. That is how they show up in the totals of FOL_CONF.
        outroBruto += proventos;
        outroDescto += descontos;
        outroLiquido += liquido;
        // CPF is the only link between the two systems. If the company has several registrations
        // with the same CPF, the lowest CODIGO receives the data.
        const db::QueryResult func = con.execute(
            S("SELECT FIRST 1 CODIGO, SETOR, FUNCAO, CODCON FROM FUNCIONARIOS WHERE CPF = ? AND EMP = ? ORDER BY CODIGO"),
            {cpf, empresa});
        // A blank CPF is treated as not found even if the query returned a row, since it could
        // match any employee registered without one. The difference has matFun 0 because no local
        // employee is known.
        if (cpf.isEmpty() || func.rows.empty()) {
            diferenca(0, QString::number(codFunc), QString(), nome + S(" CPF - ") + cpf + S(" Não Localizado em nossa base"));
            continue;
        }
        if (lote && rescindidos.contains(codFunc))
            continue;  // the termination import brings it
        const int mat = func.rows[0][0].toInt();
        const QVariant setor = func.rows[0][1], funcao = func.rows[0][2], codcon = func.rows[0][3];

        // Filled by position, so the order must stay that of the fields of FichaOutro.
        const FichaOutro ficha{proventos, descontos, liquido, salFam, baseInss, baseIrrf, nome};
        // The header is written before the items because the status update further down needs its
        // row. The 0 in ItemHistorico is not used for a header; the last two arguments go to
        // CODAFT and LOTE, the latter taking the month number.
        if (gravaCabecalho(con, ItemHistorico{empresa, mesAno, mat, setor, 0, dataIni, dataFim}, ficha, funcao, codcon, 0, mes))
            ++res.linhas.incluidas[S("FOLGERAL")];
        else
            ++res.linhas.alteradas[S("FOLGERAL")];

        // These hold only the items that were really imported; an item listed as a difference is
        // in neither sum.
        Currency ganhos, descontosItens;
        // value() returns an empty list for an employee without items. The sums then stay at zero,
        // and a record with a net above zero is listed as not matching.
        for (const ItemOutro &it : itens.value(codFunc)) {
            const QString evento = QString::number(it.evento);
            const auto m = mapa.constFind(evento);
            if (m == mapa.constEnd()) {
                // The amount is reported as theirs with nothing on our side. The item also stays
                // out of the sums, so the net check below usually reports this employee again.
                diferenca(mat, evento, QString(),
                          S("Evento %1 - %2 sem código correspondente (TABREMDEPARA); não importado").arg(evento, it.nome),
                          Currency(), centavos(it.valor));
                continue;
            }
            // A mapped code must also exist in this company's own table, because the incidences
            // written with the item come from there.
            const auto t = tabela.constFind(m->nossoCod);
            if (t == tabela.constEnd()) {
                diferenca(mat, evento, m->nossoCod,
                          S("Código %1 não está na tabela de rendimentos e descontos da empresa; não importado").arg(m->nossoCod),
                          Currency(), centavos(it.valor));
                continue;
            }
            // Rounded once, here, so the history row and the sums use the same amount.
            const Currency valor = centavos(it.valor);
            // The side by the code in text order: up to "500" an earning, above a deduction.
            const bool provento = m->nossoCod < S("501");
            const bool desconto = m->nossoCod > S("500");
            if (provento)
                ganhos += valor;
            if (desconto)
                descontosItens += valor;
            gravaItemHistorico(con, ItemHistorico{empresa, mesAno, mat, setor, lote ? 1 : 0, dataIni, dataFim}, it, valor, *m, *t,
                               res.linhas);
        }
        // Earnings of 3000.00 and deductions of 450.50 give 2549.50, which is then held against
        // the LIQUIDO of the other system's record.
        const Currency nossoLiquido = ganhos - descontosItens;
        // Both sides are rounded before comparing, so a net stored with more decimals, such as
        // 2549.504, still matches 2549.50.
        const bool confere = centavos(nossoLiquido) == centavos(liquido);
        if (!confere)
            diferenca(mat, QString::number(codFunc), QString(),
                      S("%1: o líquido dos itens importados difere do líquido do outro sistema").arg(nome), nossoLiquido, liquido);
        // A vacation the history lacks: the header carries what was brought.
        const bool feriasSemRecibo =
            lote && ferias.contains(codFunc)
            && con.execute(S("SELECT 1 FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ?"), {mat, empresa, ferias.value(codFunc)})
                   .rows.empty();
        // STATUS becomes 9 when the net matches and 2 when it does not. If the batch has a
        // vacation with no RECFER row of that start date, the header's totals are also replaced by
        // the sums of the imported items; otherwise they stay as gravaCabecalho wrote them from
        // the other system's record.
        if (feriasSemRecibo)
            con.execute(S("UPDATE FOLGERAL SET STATUS = ?, BRUTO = ?, DESCTO = ?, LIQUIDO = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                        {confere ? 9 : 2, QVariant::fromValue(ganhos), QVariant::fromValue(descontosItens),
                         QVariant::fromValue(nossoLiquido), mat, empresa, mesAno});
        else
            con.execute(S("UPDATE FOLGERAL SET STATUS = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                        {confere ? 9 : 2, mat, empresa, mesAno});
        // Reached only by employees whose header was written, so this can be lower than the number
        // of records read.
        ++res.funcionarios;
        if (confere)
            ++res.conferidos;
    }

    if (progresso)
        progresso(total, total);
    gravaDiferencas(con, res.diferencas, empresa, mesAno, res.linhas);

    // The month's totals on both sides.
    const db::Row nosso = con.execute(S("SELECT COUNT(*), COALESCE(SUM(BRUTO), 0), COALESCE(SUM(DESCTO), 0), COALESCE(SUM(LIQUIDO), 0) "
                                        "FROM FOLGERAL WHERE EMPRESA = ? AND MESANO = ?"),
                                      {empresa, mesAno})
                              .rows.at(0);
    // nrFunc counts the headers now in the history for the month, including those there before
    // this run; nrOut counts the records of the batch. Neither is the number imported, which is
    // res.funcionarios.
    const int nrFunc = nosso[0].toInt(), nrOut = int(fichas.rows.size());
    const Currency bruto = centavos(moeda(nosso[1])), descto = centavos(moeda(nosso[2])), liq = centavos(moeda(nosso[3]));
    // Rounding comes after the summing, not employee by employee: three amounts of 10.004 add up
    // to 30.012 and give 30.01, where rounding each one first would give 30.00.
    outroBruto = centavos(outroBruto);
    outroDescto = centavos(outroDescto);
    outroLiquido = centavos(outroLiquido);
    // The order follows camposConf, with the key last. Differences are ours minus theirs: 48
    // headers against 50 records give -2.
    const std::vector<QVariant> conf{nrFunc, QVariant::fromValue(bruto), QVariant::fromValue(descto), QVariant::fromValue(liq),
                                     QVariant::fromValue(outroBruto), QVariant::fromValue(outroDescto),
                                     QVariant::fromValue(outroLiquido), QVariant::fromValue(bruto - outroBruto),
                                     QVariant::fromValue(descto - outroDescto), QVariant::fromValue(liq - outroLiquido), nrOut,
                                     nrFunc - nrOut, empresa, mesAno};
    const QString camposConf = S("NRFUNC = ?, BRUTO = ?, DESCTO = ?, LIQUIDO = ?, BRUT_OUT = ?, DESCTO_OUT = ?, LIQUIDO_OUT = ?, "
                                 "BRUTO_DIF = ?, DESCTO_DIF = ?, LIQUIDO_DIF = ?, NRFUN_OUT = ?, NRFUNC_DIF = ?");
    // One FOL_CONF row per company and month: updated if present, otherwise inserted with its key
    // alone and then filled by the same statement.
    if (con.execute(S("UPDATE FOL_CONF SET ") + camposConf + S(" WHERE EMPRESA = ? AND MESANO = ?"), conf).rowsAffected > 0) {
        ++res.linhas.alteradas[S("FOL_CONF")];
    } else {
        con.execute(S("INSERT INTO FOL_CONF (EMPRESA, MESANO) VALUES (?, ?)"), {empresa, mesAno});
        con.execute(S("UPDATE FOL_CONF SET ") + camposConf + S(" WHERE EMPRESA = ? AND MESANO = ?"), conf);
        ++res.linhas.incluidas[S("FOL_CONF")];
    }
    tr.commit();
    return res;
}

namespace {

// A zero count adds no entry, so tables where nothing changed do not appear in the map at all.
void soma(std::map<QString, long> &m, const QString &tabela, long n)
{
    if (n > 0)
        m[tabela] += n;
}

} // namespace

QString ResultadoRescisoesOutroSistema::mensagem() const
{
    QString texto = linhas.mensagem();
    // Each repeated item takes three lines in repetidos, hence the division: six lines are two
    // items. This must change together with the place that appends them.
    texto.replace(S("Lançamento concluído."), S("Importação concluída: %1 rescisão(ões), %2 item(ns) repetido(s) no arquivo de "
                                                 "ocorrências, %3 diferença(s) listada(s).")
                                                  .arg(rescisoes)
                                                  .arg(repetidos.size() / 3)
                                                  .arg(diferencas.size()));
    return texto;
}

// Fills terminations that are already registered here; it never creates one. For each match by CPF
// it sets the payment date, clears the termination's old items and the month's payroll history,
// and inserts the other system's items afresh. Repeated local codes go to repetidos for the log
// written by GravaLogRescisoes, the other problems to the differences.
ResultadoRescisoesOutroSistema ImportaRescisoesOutroSistema(db::Connection &con, db::Connection &outro, int empresa,
                                                            const QDate &de, const QDate &ate, const PerguntaPasse &pergunta,
                                                            const ProgressoImportacao &progresso)
{
    const QString periodo = S("%1 a %2").arg(de.toString(S("dd/MM/yyyy")), ate.toString(S("dd/MM/yyyy")));
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // Both ends of the period are included. The month and year come from the batch the termination
    // belongs to, not from the dismissal date.
    const db::QueryResult rescisoes = outro.execute(
        S("SELECT R.COD_FUNC, R.ID_REMESSA, M.MES_PROC, M.ANO_PROC, U.NOME, U.NRO_CPF FROM FPRESCISAO R "
          "JOIN FPFUNC U ON U.COD_FUNC = R.COD_FUNC JOIN FPREMESSA M ON M.ID_REMESSA = R.ID_REMESSA "
          "WHERE R.DTA_DEMISSAO >= ? AND R.DTA_DEMISSAO <= ? ORDER BY U.NOME, R.COD_FUNC"),
        {de, ate});
    if (rescisoes.rows.empty())
        throw RecusaLancamento(S("O outro sistema não tem rescisões de %1; nada foi importado.").arg(periodo));
    if (pergunta && !pergunta(S("Importar as rescisões de %1 do outro sistema: %2 rescisão(ões) para a empresa %3 (RESCISOES e "
                                "RDERES; a folha do mês da rescisão sai do histórico). Confirma?")
                                  .arg(periodo)
                                  .arg(rescisoes.rows.size())
                                  .arg(empresa)))
        throw RecusaLancamento(TextoPasseCancelado());

    // Called without the batch filter, so every entry type is mapped.
    const QHash<QString, Mapa> mapa = leMapaCodigos(con);
    // Its own column set and order, different from ItemTabela: it also needs the description for
    // the log and CODRES for the termination form. It is filled by position from the SELECT below.
    struct Tabela {
        QString descricao, codRes, fgts, inss, ir, ferias;
    };
    QHash<QString, Tabela> tabela;
    for (const db::Row &r : con.execute(S("SELECT CODIGO, DESCRICAO, CODRES, FGTS, INSS, IR, FERIAS FROM TABREMDESC WHERE EMPRESA = ?"),
                                        {empresa})
                                .rows) {
        auto t = [&](int i) { return r[size_t(i)].toString().trimmed(); };
        tabela.insert(t(0), Tabela{t(1), t(2), t(3), t(4), t(5), t(6)});
    }

    ResultadoRescisoesOutroSistema res;
    // Taking the first row is valid because an empty result was refused above. Its month labels
    // the stored differences and the log file even when the period covers several months; deletes
    // and items use each termination's own mesAno.
    const db::Row &primeira = rescisoes.rows.front();
    res.mesAno = MesAnoDoLancamento(primeira[2].toInt(), primeira[3].toInt());
    int feitos = 0;
    const int total = int(rescisoes.rows.size());
    for (const db::Row &r : rescisoes.rows) {
        if (progresso)
            progresso(feitos++, total);
        const int codFunc = r[0].toInt();
        const QString mesAno = MesAnoDoLancamento(r[2].toInt(), r[3].toInt());
        const QString nome = r[4].toString().trimmed(), cpf = r[5].toString().trimmed();
        // Nothing of ours is ever compared here, so our side is fixed at zero and the difference
        // is the other system's amount with its sign reversed.
        auto diferenca = [&](int matFun, const QString &codOutro, const QString &codRde, const QString &obs,
                             const Currency &deles = Currency()) {
            res.diferencas.append(DiferencaImportacao{matFun, codOutro, codRde, obs.left(200), Currency(), deles, -deles});
        };
        const db::QueryResult func = con.execute(
            S("SELECT FIRST 1 CODIGO, SETOR FROM FUNCIONARIOS WHERE CPF = ? AND EMP = ? ORDER BY CODIGO"), {cpf, empresa});
        if (cpf.isEmpty() || func.rows.empty()) {
            diferenca(0, QString::number(codFunc), QString(), nome + S(" CPF - ") + cpf + S(" Não Localizado em nossa base"));
            continue;
        }
        const int mat = func.rows[0][0].toInt();
        const QVariant setor = func.rows[0][1];
        // When a termination has several VIARES rows, the lowest is used, and the update, delete
        // and inserts below stay on it.
        const db::QueryResult nossa = con.execute(
            S("SELECT FIRST 1 VIARES, SAIDA FROM RESCISOES WHERE CODIGO = ? AND EMPRESA = ? ORDER BY VIARES"), {mat, empresa});
        // The check stands before the deletes, so an employee whose termination is not registered
        // here keeps the month's history untouched.
        if (nossa.rows.empty()) {
            diferenca(mat, QString::number(codFunc), QString(),
                      S("%1: a rescisão não está cadastrada nesta empresa; itens não importados").arg(nome));
            continue;
        }
        const int via = nossa.rows[0][0].toInt();
        const QDate saida = nossa.rows[0][1].toDate();
        // The payment date is the day after SAIDA, so 31/01 gives 01/02. Without a valid SAIDA the
        // stored date is left alone and the items are still imported.
        if (saida.isValid())
            soma(res.linhas.alteradas, S("RESCISOES"),
                 long(con.execute(S("UPDATE RESCISOES SET DATA_PAG_VERBAS = ? WHERE CODIGO = ? AND EMPRESA = ? AND VIARES = ?"),
                                  {saida.addDays(1), mat, empresa, via})
                          .rowsAffected));
        // The old items must go first: the loop below uses plain INSERTs, so a second import would
        // otherwise add the same items again.
        soma(res.linhas.excluidas, S("RDERES"),
             long(con.execute(S("DELETE FROM RDERES WHERE CODIGO = ? AND EMPRESA = ? AND VIARES = ?"), {mat, empresa, via}).rowsAffected));
        // The month's pay is the termination's: its history header goes, and its items with it.
        soma(res.linhas.excluidas, S("RDEGERAL"),
             long(con.execute(S("DELETE FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {mat, empresa, mesAno})
                      .rowsAffected));
        // The header is deleted after its items. With both gone, the employee no longer counts in
        // this month's payroll history.
        soma(res.linhas.excluidas, S("FOLGERAL"),
             long(con.execute(S("DELETE FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {mat, empresa, mesAno})
                      .rowsAffected));

        // Starts empty for each termination and holds the local codes already inserted for it.
        QSet<QString> trazidos;
        // The items come from the termination's own batch, r[1], and not from one batch for the
        // whole run. The 5 in ORDER BY is TIPO, so earnings come before deductions; this order
        // also decides which of two items with the same local code is kept.
        for (const db::Row &it : outro.execute(
                                      S("SELECT E.COD_EVENTO, E.NOME, I.REFERENCIA, I.VR_PROCESSADO, "
                                        "CASE WHEN E.TP_EVENTO = 'P' THEN '0' WHEN E.TP_EVENTO = 'D' THEN '1' END AS TIPO "
                                        "FROM FPFICHA_EVENTO I JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
                                        "WHERE I.COD_FUNC = ? AND I.ID_REMESSA = ? AND I.VR_PROCESSADO > 0 AND E.COD_EVENTO <> 61 "
                                        "AND E.COD_EVENTO <> 19 ORDER BY 5, E.COD_EVENTO"),
                                      {codFunc, r[1]})
                                 .rows) {
            const QString evento = it[0].toString().trimmed();
            const Currency valor = centavos(moeda(it[3]));
            const auto m = mapa.constFind(evento);
            if (m == mapa.constEnd()) {
                diferenca(mat, evento, QString(),
                          S("Evento %1 - %2 sem código correspondente (TABREMDEPARA); não importado").arg(evento, it[1].toString().trimmed()),
                          valor);
                continue;
            }
            const auto t = tabela.constFind(m->nossoCod);
            if (t == tabela.constEnd()) {
                diferenca(mat, evento, m->nossoCod,
                          S("Código %1 não está na tabela de rendimentos e descontos da empresa; não importado").arg(m->nossoCod), valor);
                continue;
            }
            // Several events may map to one local code. If events 10 and 12 both map to "020" and
            // are of the same TIPO, 10 is inserted and 12 only goes to the log with its amount; it
            // is neither added to the first nor listed as a difference.
            if (trazidos.contains(m->nossoCod)) {
                // Exactly three entries per item: employee, a line of dashes, and code with
                // description and amount. The number is padded to five digits, so 42 appears as
                // 00042.
                res.repetidos << S("%1 - %2").arg(mat, 5, 10, QLatin1Char('0')).arg(nome) << QString(72, QLatin1Char('-'))
                              << S("%1 | %2 | %3").arg(m->nossoCod, t->descricao, valor.toBrazilian());
                continue;
            }
            trazidos.insert(m->nossoCod);
            // The form's field of the item, when the termination form prints it.
            QVariant codRes = t->codRes.isEmpty() ? QVariant() : QVariant(t->codRes);
            // A value in RESCISOES_CAMPOS takes precedence over the CODRES of the pay item table;
            // a missing row or a NULL there leaves the table's value in force.
            const db::QueryResult campo =
                con.execute(S("SELECT CODRES FROM RESCISOES_CAMPOS WHERE CODRDE = ?"), {m->nossoCod});
            if (!campo.rows.empty() && !campo.rows[0][0].isNull())
                codRes = campo.rows[0][0];
            // TIPOLAN and TIPO are the constants 0 and 1 here; the entry type from the code map is
            // not used for termination items.
            con.execute(S("INSERT INTO RDERES (CODIGO, EMPRESA, VIARES, CODRDE, TIPOLAN, TIPO, CODRES, CODSET, INCEXTRA, INCFGTS, "
                          "INCINSS, INCIRRF, MESANO, QUANT, VALOR) VALUES (?, ?, ?, ?, 0, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        {mat, empresa, via, m->nossoCod, codRes, setor, t->ferias, t->fgts, t->inss, t->ir, mesAno,
                         QVariant::fromValue(moeda(it[2])), QVariant::fromValue(valor)});
            ++res.linhas.incluidas[S("RDERES")];
        }
        // Counts terminations that were found and refilled, even those for which no item could be
        // placed.
        ++res.rescisoes;
    }
    if (progresso)
        progresso(total, total);
    gravaDiferencas(con, res.diferencas, empresa, res.mesAno, res.linhas);
    tr.commit();
    return res;
}

// Brings one employee's items again for a month already in the history. It goes through
// gravaItemHistorico, so items are updated or added; none are deleted, and one that the other
// system no longer has stays. The FOLGERAL header and the FOL_CONF totals are not recalculated.
ResultadoFolhaOutroSistema ReimportaItensOutroSistema(db::Connection &con, db::Connection &outro, int empresa, int mes, int ano,
                                                      int matFun, const PerguntaPasse &pergunta)
{
    const QString mesAno = MesAnoDoLancamento(mes, ano);
    const QString mesTexto = S("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    const QDate dataIni(ano, mes, 1);
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    ExigeFuncionario(con, empresa, matFun);
    // at(0) relies on ExigeFuncionario having accepted the employee just before; with no row it
    // would throw a range error instead of a readable refusal.
    const db::Row func =
        con.execute(S("SELECT CPF, SETOR, NOME FROM FUNCIONARIOS WHERE CODIGO = ? AND EMP = ?"), {matFun, empresa}).rows.at(0);
    const QString cpf = func[0].toString().trimmed(), nome = func[2].toString().trimmed();
    // The header is required because only items are written here: without it they would stand in
    // the history with no header for the month.
    if (con.execute(S("SELECT 1 FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {matFun, empresa, mesAno}).rows.empty())
        throw RecusaLancamento(S("O mês %1 não está no histórico do funcionário %2 - %3; importe o mês primeiro. Nada foi gravado.")
                                   .arg(mesTexto)
                                   .arg(matFun)
                                   .arg(nome));
    const db::QueryResult remessa = outro.execute(
        S("SELECT FIRST 1 ID_REMESSA FROM FPREMESSA WHERE MES_PROC = ? AND ANO_PROC = ? ORDER BY ID_REMESSA"), {mes, ano});
    if (remessa.rows.empty())
        throw RecusaLancamento(S("O outro sistema não tem folha de %1; nada foi importado.").arg(mesTexto));
    const QVariant idRemessa = remessa.rows[0][0];
    // The other system's COD_FUNC is not kept here, so the employee is found again by CPF within
    // the month's batch.
    const db::QueryResult ficha = outro.execute(
        S("SELECT FIRST 1 F.COD_FUNC FROM FPFICHAF F JOIN FPFUNC U ON U.COD_FUNC = F.COD_FUNC WHERE F.ID_REMESSA = ? AND U.NRO_CPF = ?"),
        {idRemessa, cpf});
    // A blank CPF is refused even when the query found a record, since that record could belong to
    // someone else.
    if (cpf.isEmpty() || ficha.rows.empty())
        throw RecusaLancamento(S("O funcionário %1 - %2 (CPF %3) não está na folha de %4 do outro sistema; nada foi importado.")
                                   .arg(matFun)
                                   .arg(nome, cpf, mesTexto));
    // Read before the question so that the user sees how many items will come; that number can be
    // zero.
    const db::QueryResult itens = outro.execute(
        S("SELECT E.COD_EVENTO, E.NOME, I.REFERENCIA, I.VR_PROCESSADO, I.INC_INSS, "
          "CASE WHEN E.TP_EVENTO = 'P' THEN '0' WHEN E.TP_EVENTO = 'D' THEN '1' END AS TIPO "
          "FROM FPFICHA_EVENTO I JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
          "WHERE I.ID_REMESSA = ? AND I.COD_FUNC = ? AND I.VR_PROCESSADO > 0 AND E.COD_EVENTO <> 61 AND E.COD_EVENTO <> 19 "
          "ORDER BY 6, E.COD_EVENTO"),
        {idRemessa, ficha.rows[0][0]});
    if (pergunta && !pergunta(S("Reimportar os itens de %1 do outro sistema para o funcionário %2 - %3 (RDEGERAL da empresa %4): "
                                "%5 item(ns). Confirma?")
                                  .arg(mesTexto)
                                  .arg(matFun)
                                  .arg(nome)
                                  .arg(empresa)
                                  .arg(itens.rows.size())))
        throw RecusaLancamento(TextoPasseCancelado());

    const QHash<QString, Mapa> mapa = leMapaCodigos(con);
    const QHash<QString, ItemTabela> tabela = leTabelaItens(con, empresa);
    ResultadoFolhaOutroSistema res;
    // The TIPO value is 0, as for each import other than the batch form.
    const ItemHistorico h{empresa, mesAno, matFun, func[1], 0, dataIni, QDate(ano, mes, dataIni.daysInMonth())};
    for (const db::Row &r : itens.rows) {
        const ItemOutro it{r[0].toInt(), r[1].toString().trimmed(), moeda(r[2]), moeda(r[3]), r[4].toString().trimmed()};
        const QString evento = QString::number(it.evento);
        const Currency valor = centavos(it.valor);
        const auto m = mapa.constFind(evento);
        // Joins two lookups in one test: with no map entry, t is set to the table's end at once
        // and m is never dereferenced. So t at the end means either an unmapped event or a local
        // code the company's table lacks.
        const auto t = m == mapa.constEnd() ? tabela.constEnd() : tabela.constFind(m->nossoCod);
        if (t == tabela.constEnd()) {
            const QString codRde = m == mapa.constEnd() ? QString() : m->nossoCod;
            // codRde tells the two cases apart. A map row whose local code is blank also gets the
            // first message, as there is no code to name.
            const QString obs = codRde.isEmpty()
                                    ? S("Evento %1 - %2 sem código correspondente (TABREMDEPARA); não importado").arg(evento, it.nome)
                                    : S("Código %1 não está na tabela de rendimentos e descontos da empresa; não importado").arg(codRde);
            // Ours is zero, so an item of 80.00 left out is listed with a difference of -80.00.
            res.diferencas.append(DiferencaImportacao{matFun, evento, codRde, obs.left(200), Currency(), valor, -valor});
            continue;
        }
        gravaItemHistorico(con, h, it, valor, *m, *t, res.linhas);
    }
    gravaDiferencas(con, res.diferencas, empresa, mesAno, res.linhas);
    // One employee by definition. No net is compared in this function, so conferidos is not
    // raised.
    res.funcionarios = 1;
    tr.commit();
    return res;
}

// Loads RDE_OUTROS from the first sheet in two passes: the rows are checked and collected in
// memory, then the codes not yet stored are inserted in one transaction. Unreadable files and bad
// rows are reported in the result, not thrown; ExigeEmpresa and the database can still throw.
ResultadoImportador ImportaEventosOutroSistema(db::Connection &con, const QString &planilha, int empresa)
{
    ResultadoImportador r;
    const office::ReadResult lido = office::readFirstSheet(planilha);
    if (!lido.ok) {
        r.erro = lido.error;
        return r;
    }
    struct Evento {
        int codigo;
        QString descricao, tipoRde, tipo;
    };
    std::vector<Evento> eventos;
    QSet<int> naPlanilha;
    // Row 0 holds the headings and is skipped. n is the row number as a spreadsheet shows it, so
    // index 1 is reported as row 2.
    for (int i = 1; i < lido.sheet.rowCount(); ++i) {
        const int n = i + 1;
        auto texto = [&](int c) { return lido.sheet.at(i, c).text.trimmed(); };
        const QString cod = texto(0), nome = texto(1), tipoRde = texto(2), tipo = texto(3);
        // Wholly blank rows are passed over without being counted or refused.
        if (cod.isEmpty() && nome.isEmpty() && tipoRde.isEmpty() && tipo.isEmpty())
            continue;
        bool ok = false;
        const int codigo = cod.toInt(&ok);
        // The tests form one chain, so a row is refused with only its first problem. Zero,
        // negative numbers and text such as "12a" fail here.
        if (!ok || codigo <= 0)
            r.recusa(QString(), n, S("código \"%1\" não é um número inteiro positivo").arg(cod));
        else if (!importacao::textoLimpo(nome))
            r.recusa(QString(), n, S("descrição com caractere de controle"));
        else if (tipoRde.size() > 1 || tipo.size() > 1)
            r.recusa(QString(), n, S("tipo \"%1\" ou \"%2\" com mais de um caractere").arg(tipoRde, tipo));
        else if (!naPlanilha.contains(codigo)) {
            // The first row with a code wins and later ones only raise repetidas. The description
            // keeps its first character, has the rest lowered and is cut to 60: "HORAS EXTRAS"
            // becomes "Horas extras".
            naPlanilha.insert(codigo);
            eventos.push_back({codigo, (nome.left(1) + nome.mid(1).toLower()).left(60), tipoRde, tipo});
        } else {
            ++r.repetidas;
        }
    }
    // The database is not touched until the result of the checks has been consulted here.
    if (!r.gravou())
        return r;
    // Rows without a company count as existing for every company, so a code stored that way is not
    // added again for this one.
    QSet<int> existentes;
    for (const db::Row &row : con.execute(S("SELECT COD_OUTRO FROM RDE_OUTROS WHERE (EMPRESA = ? OR EMPRESA IS NULL) AND COD_OUTRO IS NOT NULL"),
                                          {empresa})
                                  .rows)
        existentes.insert(row[0].toInt());
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    // Prepared once and executed for each event, with only the values changing.
    db::PreparedStatement ins(con, S("INSERT INTO RDE_OUTROS (COD_OUTRO, DESCRICAO, EMPRESA, TIPORDE, TIPO) VALUES (?, ?, ?, ?, ?)"));
    // An absent type is stored as NULL rather than as an empty string.
    auto vazio = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };
    for (const Evento &e : eventos) {
        if (existentes.contains(e.codigo)) {
            // repetidas therefore adds up two cases: codes repeated within the sheet and codes
            // already in the table.
            ++r.repetidas;
            continue;
        }
        r.incluidas[S("RDE_OUTROS")] += ins.execute({e.codigo, e.descricao, empresa, vazio(e.tipoRde), vazio(e.tipo)});
    }
    tr.commit();
    return r;
}

QString ResultadoFeriasOutroSistema::mensagem() const
{
    QString texto = linhas.mensagem();
    // resumo gets one entry per vacation brought in, so its size is the number imported.
    texto.replace(S("Lançamento concluído."), S("Importação concluída: %1 férias, %2 diferença(s) listada(s).")
                                                  .arg(resumo.size())
                                                  .arg(diferencas.size()));
    return texto;
}

// For each vacation starting in the month, replaces the employee's receipt, receipt items, payroll
// header and payroll items with what the other system has. Items marked as vacation go to both
// RDEGERAL and RDEFER, the others only to RDEGERAL. It then compares the net, sets the status and
// adds the stored header to the summary. A codFunc of 0 takes all employees.
ResultadoFeriasOutroSistema ImportaFeriasOutroSistema(db::Connection &con, db::Connection &outro, int empresa, int mes, int ano,
                                                      int codFunc, const PerguntaPasse &pergunta,
                                                      const ProgressoImportacao &progresso)
{
    const QString mesAno = MesAnoDoLancamento(mes, ano);
    const QString mesTexto = S("%1/%2").arg(mes, 2, 10, QLatin1Char('0')).arg(ano);
    const QDate dataIni(ano, mes, 1);
    const QDate dataFim(ano, mes, dataIni.daysInMonth());
    db::TransactionScope tr(con);
    ExigeEmpresa(con, empresa);
    const db::QueryResult remessa = outro.execute(
        S("SELECT FIRST 1 ID_REMESSA FROM FPREMESSA WHERE MES_PROC = ? AND ANO_PROC = ? ORDER BY ID_REMESSA"), {mes, ano});
    if (remessa.rows.empty())
        throw RecusaLancamento(S("O outro sistema não tem folha de %1; nada foi importado.").arg(mesTexto));
    const QVariant idRemessa = remessa.rows[0][0];
    // Chosen by the start date alone, so a vacation may belong to another batch than the month's;
    // its own ID_REMESSA is read for that reason. The first codFunc parameter switches the
    // employee filter off when it is 0, the second is the filter itself.
    const db::QueryResult ferias = outro.execute(
        S("SELECT V.COD_FUNC, V.ID_REMESSA, V.DTA_INI_PER_AQUIS, V.DTA_FIN_PER_AQUIS, V.DTA_INI_GOZO, V.DTA_FIN_GOZO, "
          "V.NR_DIAS_FERIAS FROM FPFERIAS V JOIN FPFUNC U ON U.COD_FUNC = V.COD_FUNC "
          "WHERE V.DTA_INI_GOZO >= ? AND V.DTA_INI_GOZO <= ? AND (? = 0 OR V.COD_FUNC = ?) ORDER BY U.NOME, V.DTA_INI_GOZO"),
        {dataIni, dataFim, codFunc, codFunc});
    if (ferias.rows.empty())
        throw RecusaLancamento(S("O outro sistema não tem férias começando em %1; nada foi importado.").arg(mesTexto));
    if (pergunta && !pergunta(S("Importar as férias de %1 do outro sistema: %2 férias para a empresa %3 (RECFER, RDEFER e o mês no "
                                "histórico, FOLGERAL e RDEGERAL). Confirma?")
                                  .arg(mesTexto)
                                  .arg(ferias.rows.size())
                                  .arg(empresa)))
        throw RecusaLancamento(TextoPasseCancelado());

    const QHash<QString, Mapa> mapa = leMapaCodigos(con);
    const QHash<QString, ItemTabela> tabela = leTabelaItens(con, empresa);

    ResultadoFeriasOutroSistema res;
    auto diferenca = [&](int matFun, const QString &codOutro, const QString &codRde, const QString &obs,
                         const Currency &nosso = Currency(), const Currency &deles = Currency()) {
        res.diferencas.append(DiferencaImportacao{matFun, codOutro, codRde, obs.left(200), nosso, deles, nosso - deles});
    };
    int feitos = 0;
    const int total = int(ferias.rows.size());
    for (const db::Row &v : ferias.rows) {
        if (progresso)
            progresso(feitos++, total);
        const int cod = v[0].toInt();
        const QDate inicio = v[4].toDate();
        // The header figures come from the month's batch, idRemessa, while the items further down
        // come from the vacation's own batch, v[1].
        const db::QueryResult ficha = outro.execute(
            S("SELECT F.PROVENTOS, F.DESCONTOS, F.LIQUIDO, F.SAL_FAM, F.BASE_INSS, F.BASE_IRRF, U.NOME, U.NRO_CPF "
              "FROM FPFICHAF F JOIN FPFUNC U ON U.COD_FUNC = F.COD_FUNC WHERE F.ID_REMESSA = ? AND F.COD_FUNC = ?"),
            {idRemessa, cod});
        // Without a payroll record there is no header to write, and this is found out before any
        // delete, so the employee's existing rows stay.
        if (ficha.rows.empty()) {
            diferenca(0, QString::number(cod), QString(), S("Férias do código %1 sem a folha de %2 no outro sistema; não importadas").arg(cod).arg(mesTexto));
            continue;
        }
        const db::Row &f = ficha.rows[0];
        const FichaOutro fo{moeda(f[0]), moeda(f[1]), moeda(f[2]), moeda(f[3]), moeda(f[4]), moeda(f[5]), f[6].toString().trimmed()};
        const QString cpf = f[7].toString().trimmed();
        // Stricter than the payroll import: only registrations with CODAFT 0 match, which the
        // message for a failed search reflects by saying ativos.
        const db::QueryResult func = con.execute(S("SELECT FIRST 1 CODIGO, SETOR, FUNCAO, CODCON, NOME FROM FUNCIONARIOS "
                                                   "WHERE CPF = ? AND EMP = ? AND CODAFT = 0 ORDER BY CODIGO"),
                                                 {cpf, empresa});
        if (cpf.isEmpty() || func.rows.empty()) {
            diferenca(0, QString::number(cod), QString(), fo.nome + S(" CPF - ") + cpf + S(" Não Localizado em nossa base (ativos)"));
            continue;
        }
        const int mat = func.rows[0][0].toInt();
        const QVariant setor = func.rows[0][1];
        // The month's receipts, their items and the history month give way to what comes.
        soma(res.linhas.excluidas, S("RDEFER"),
             long(con.execute(S("DELETE FROM RDEFER D WHERE D.MATFUN = ? AND D.EMPRESA = ? AND (D.INIG01 = ? OR EXISTS (SELECT 1 FROM "
                                "RECFER R WHERE R.MATFUN = D.MATFUN AND R.EMPRESA = D.EMPRESA AND R.INIG01 = D.INIG01 AND R.MESPER1 = ?))"),
                              {mat, empresa, inicio, mesAno})
                      .rowsAffected));
        // RECFER has to be deleted after RDEFER. The delete above finds some receipt items through
        // their RECFER row's MESPER1, and with the receipts gone first those items would be left
        // behind.
        soma(res.linhas.excluidas, S("RECFER"),
             long(con.execute(S("DELETE FROM RECFER WHERE MATFUN = ? AND EMPRESA = ? AND (MESPER1 = ? OR INIG01 = ?)"),
                              {mat, empresa, mesAno, inicio})
                      .rowsAffected));
        // Clearing the month here is what makes the header below an insert and keeps items of an
        // earlier import from staying among the new ones.
        soma(res.linhas.excluidas, S("RDEGERAL"),
             long(con.execute(S("DELETE FROM RDEGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {mat, empresa, mesAno}).rowsAffected));
        soma(res.linhas.excluidas, S("FOLGERAL"),
             long(con.execute(S("DELETE FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {mat, empresa, mesAno}).rowsAffected));
        // MESPER1 is derived from the start date; the query admits only starts within the month,
        // so it equals mesAno. The next import's deletes find the receipt by it.
        con.execute(S("INSERT INTO RECFER (MATFUN, EMPRESA, INIAQU, FIMAQU, INIG01, FIMG01, DIAS01, MESPER1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                    {mat, empresa, v[2], v[3], inicio, v[5], v[6], MesAnoDoLancamento(inicio.month(), inicio.year())});
        ++res.linhas.incluidas[S("RECFER")];
        const ItemHistorico h{empresa, mesAno, mat, setor, 0, dataIni, dataFim};
        // The result is ignored because the month's header was deleted just above, so this call
        // adds one and incluidas can be raised directly. The last two arguments fill CODAFT and
        // LOTE.
        gravaCabecalho(con, h, fo, func.rows[0][2], func.rows[0][3], 21, mes);
        ++res.linhas.incluidas[S("FOLGERAL")];

        Currency ganhos, descontosItens;
        // Brings I.FERIAS in place of the INC_INSS that the payroll import reads.
        for (const db::Row &r : outro.execute(
                                     S("SELECT E.COD_EVENTO, E.NOME, I.REFERENCIA, I.VR_PROCESSADO, I.FERIAS, "
                                       "CASE WHEN E.TP_EVENTO = 'P' THEN '0' WHEN E.TP_EVENTO = 'D' THEN '1' END AS TIPO "
                                       "FROM FPFICHA_EVENTO I JOIN FPEVENTO E ON E.ID_EVENTO = I.ID_EVENTO "
                                       "WHERE I.ID_REMESSA = ? AND I.COD_FUNC = ? AND I.VR_PROCESSADO > 0 AND E.COD_EVENTO <> 61 "
                                       "AND E.COD_EVENTO <> 19 ORDER BY 6, E.COD_EVENTO"),
                                     {v[1], cod})
                                 .rows) {
            const QString evento = r[0].toString().trimmed();
            const Currency valor = centavos(moeda(r[3]));
            const auto m = mapa.constFind(evento);
            // The same joined lookup as in ReimportaItensOutroSistema: t at the end covers both a
            // missing map entry and a code missing from the company's table.
            const auto t = m == mapa.constEnd() ? tabela.constEnd() : tabela.constFind(m->nossoCod);
            if (t == tabela.constEnd()) {
                const QString codRde = m == mapa.constEnd() ? QString() : m->nossoCod;
                diferenca(mat, evento, codRde,
                          codRde.isEmpty()
                              ? S("Evento %1 - %2 sem código correspondente (TABREMDEPARA); não importado").arg(evento, r[1].toString().trimmed())
                              : S("Código %1 não está na tabela de rendimentos e descontos da empresa; não importado").arg(codRde),
                          Currency(), valor);
                continue;
            }
            const bool deFerias = r[4].toString().trimmed() == S("T");
            // The INSS incidence comes from the local table, t->inss, because the query does not
            // bring the other system's value.
            const ItemOutro it{r[0].toInt(), r[1].toString().trimmed(), moeda(r[2]), moeda(r[3]), t->inss};
            // The entry type of the code map is replaced: 1 for an item marked as vacation, 0 for
            // the rest. As the type is part of the history key, a code that comes both ways gets
            // two separate rows.
            gravaItemHistorico(con, h, it, valor, Mapa{m->nossoCod, deFerias ? 1 : 0}, *t, res.linhas);
            if (m->nossoCod < S("501"))
                ganhos += valor;
            else
                descontosItens += valor;
            if (deFerias) {
                // One parameter list serves both statements: the INSERT names its columns in the
                // same order as the placeholders of the UPDATE, quantity and amount first and then
                // the key.
                const std::vector<QVariant> pf{QVariant::fromValue(it.referencia), QVariant::fromValue(valor), mat, empresa, inicio,
                                               m->nossoCod};
                // The key has no entry type, so each code has at most one RDEFER row per vacation
                // start written here.
                if (con.execute(S("UPDATE RDEFER SET TIPO = 0, QUANT = ?, VALOR01 = ? WHERE MATFUN = ? AND EMPRESA = ? AND INIG01 = ? "
                                  "AND CODRDE = ?"),
                                pf)
                        .rowsAffected
                    > 0) {
                    ++res.linhas.alteradas[S("RDEFER")];
                } else {
                    con.execute(S("INSERT INTO RDEFER (QUANT, VALOR01, MATFUN, EMPRESA, INIG01, CODRDE, TIPO) VALUES (?, ?, ?, ?, ?, ?, 0)"), pf);
                    ++res.linhas.incluidas[S("RDEFER")];
                }
            }
        }
        // The same test as in the payroll import, rounded on both sides. A mismatch is listed but
        // does not undo the vacation; it only leaves STATUS at 2 instead of 9.
        const bool confere = centavos(ganhos - descontosItens) == centavos(fo.liquido);
        if (!confere)
            diferenca(mat, QString::number(cod), QString(),
                      S("%1: o líquido dos itens importados difere do líquido do outro sistema").arg(fo.nome), ganhos - descontosItens,
                      fo.liquido);
        con.execute(S("UPDATE FOLGERAL SET STATUS = ? WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"), {confere ? 9 : 2, mat, empresa, mesAno});
        // The header is read back so that the summary shows what the table now holds. at(0) is
        // valid because gravaCabecalho wrote this row earlier in the same pass.
        const db::Row cab = con.execute(S("SELECT BRUTO, DESCTO, LIQUIDO, BASINSS FROM FOLGERAL WHERE MATFUN = ? AND EMPRESA = ? AND MESANO = ?"),
                                        {mat, empresa, mesAno})
                                .rows.at(0);
        res.resumo.append(ResumoFeriasOutroSistema{mat, func.rows[0][4].toString().trimmed(), moeda(cab[0]), moeda(cab[1]), moeda(cab[2]),
                                                   moeda(cab[3])});
    }
    if (progresso)
        progresso(total, total);
    gravaDiferencas(con, res.diferencas, empresa, mesAno, res.linhas);
    tr.commit();
    return res;
}

// Replaces the other system's side of a month's FOL_CONF row with given totals and recalculates
// the differences against our side as stored. That row must already exist, so the payroll import
// of the month has to come first.
ResultadoLancamento GravaTotaisOutroSistema(db::Connection &con, int empresa, const QString &mesAno, const TotaisOutroSistema &t)
{
    db::TransactionScope tr(con);
    const QVariant b = QVariant::fromValue(centavos(t.bruto)), d = QVariant::fromValue(centavos(t.descto)),
                   l = QVariant::fromValue(centavos(t.liquido));
    // The differences are worked out in the database from columns this UPDATE does not change, so
    // each total is bound twice: once to be stored, once to be subtracted. A stored NRFUNC of 48
    // with 50 given yields -2.
    const long n = long(con.execute(S("UPDATE FOL_CONF SET NRFUN_OUT = ?, BRUT_OUT = ?, DESCTO_OUT = ?, LIQUIDO_OUT = ?, "
                                      "NRFUNC_DIF = NRFUNC - ?, BRUTO_DIF = BRUTO - ?, DESCTO_DIF = DESCTO - ?, LIQUIDO_DIF = LIQUIDO - ? "
                                      "WHERE EMPRESA = ? AND MESANO = ?"),
                                    {t.nrFunc, b, d, l, t.nrFunc, b, d, l, empresa, mesAno})
                            .rowsAffected);
    // mesAno is split after its first two characters for the message, so "032024" reads 03/2024.
    if (n == 0)
        throw RecusaLancamento(S("O mês %1/%2 ainda não foi importado na empresa %3; nada foi gravado.")
                                   .arg(mesAno.left(2), mesAno.mid(2))
                                   .arg(empresa));
    tr.commit();
    ResultadoLancamento r;
    r.alteradas[S("FOL_CONF")] = n;
    return r;
}

// Writes the repeated items of a termination import as a text file named after r.mesAno, the month
// of the first termination, so another run with the same month uses the same name. It returns
// false when the file cannot be opened.
bool GravaLogRescisoes(const QString &pasta, const ResultadoRescisoesOutroSistema &r, QString *caminho)
{
    const QString arquivo = QDir(pasta).filePath(S("Rescisao%1.txt").arg(r.mesAno));
    // Set before opening, so the caller can name the file in an error message as well.
    if (caminho)
        *caminho = arquivo;
    TextFileWriter w;
    w.setOwnerOnly(true);
    if (!w.open(arquivo))
        return false;
    for (const QString &l : r.repetidos)
        w.writeLine(l);
    // The outcome reported to the caller is that of commit. An empty list still passes through
    // open and commit.
    return w.commit();
}

} // namespace zuzaz
