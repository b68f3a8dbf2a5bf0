#include "RegrasCalendario.h"

#include "RotinasDatas.h"
#include "RotinasTexto.h"
#include "TraduzErro.h"
#include "platform/dataset/ClientDataSet.h"
#include "platform/db/FbConnection.h"

#include <QDate>
#include <QTime>
#include <stdexcept>
#include <vector>

namespace zuzaz {

namespace {

[[noreturn]] void dataInvalida()
{
    throw std::runtime_error(TextoDataInvalida.toStdString());
}

QString soDigitos(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c.isDigit())
            r += c;
    return r;
}

} // namespace

ContagemMes ContaDiasMes(int mes, int ano)
{
    ContagemMes c;
    const QDate primeiro(ano, mes, 1);
    if (!primeiro.isValid())
        return c;
    c.dias = primeiro.daysInMonth();
    for (int d = 1; d <= c.dias; ++d) {
        const int dia = QDate(ano, mes, d).dayOfWeek();  // 1 Monday .. 7 Sunday
        if (dia == 7)
            ++c.domingos;
        else if (dia == 6)
            ++c.sabados;
    }
    return c;
}

int DiasUteis(int diasNoMes, int domingos, int feriados)
{
    return diasNoMes - domingos - feriados;
}

int DiasUteisMesAno(const QString &mesAno, int domingos, int feriados)
{
    const QDate primeiro(mesAno.mid(2, 4).toInt(), mesAno.left(2).toInt(), 1);
    if (!primeiro.isValid())
        dataInvalida();
    return DiasUteis(DiasNoMes(primeiro), domingos, feriados);
}

int AnoDaCaixa(const QString &texto)
{
    const QString t = texto.trimmed();
    bool ok = false;
    const int ano = t.toInt(&ok);
    if (!ok || t.isEmpty() || ano < 1 || ano > 9999 || soDigitos(t) != t)
        dataInvalida();
    return ano;
}

QString FiltroAnoCalendario(const QString &ano)
{
    return QStringLiteral("MESANO LIKE '%") + soDigitos(ano) + QStringLiteral("%'");
}

int FeriadosPadraoDoMes(db::Connection &conexao, int mes, int ano)
{
    const auto r = conexao.execute(
        QStringLiteral("select feriados_padrao.dia_mes from feriados_padrao "
                       "where substring(feriados_padrao.dia_mes from 3 for 2) = ?"),
        {StrZero(mes, 2)});
    int feriados = 0;
    for (const auto &linha : r.rows) {
        const QDate data(ano, mes, linha[0].toString().left(2).toInt());
        if (data.isValid() && data.dayOfWeek() != Qt::Sunday)
            ++feriados;
    }
    return feriados;
}

namespace {

struct LinhaCalendario {
    QString mesAno;
    ContagemMes contagem;
    int feriados = 0;
};

// The month rows of the year as "Gerar" writes them.
std::vector<LinhaCalendario> LinhasDoAno(db::Connection &conexao, int ano)
{
    std::vector<LinhaCalendario> linhas;
    for (int m = 1; m <= 12; ++m)
        linhas.push_back({StrZero(m, 2) + StrZero(ano, 4), ContaDiasMes(m, ano), FeriadosPadraoDoMes(conexao, m, ano)});
    return linhas;
}

bool MesNoCalendario(db::Connection &conexao, const QString &mesAno, int empresa)
{
    const auto existe = conexao.execute(
        QStringLiteral("select count(*) from calendario where mesano = ? and empresa = ?"), {mesAno, empresa});
    return !existe.rows.empty() && existe.rows[0][0].toInt() > 0;
}

} // namespace

int GeraCalendarioAno(db::Connection &conexao, ClientDataSet &calend, int empresa, const QString &anoTexto)
{
    const int ano = AnoDaCaixa(anoTexto);
    calend.setIndexFieldNames(QStringLiteral("MESANO"));
    int incluidos = 0;
    for (const LinhaCalendario &l : LinhasDoAno(conexao, ano)) {
        // Read from the database, not from the dataset, so that a filter on another
        // year never makes an existing month look missing.
        if (MesNoCalendario(conexao, l.mesAno, empresa))
            continue;
        calend.append();
        calend.fieldByName(QStringLiteral("MESANO")).setAsString(l.mesAno);
        calend.fieldByName(QStringLiteral("DOMINGOS")).setAsInteger(l.contagem.domingos);
        calend.fieldByName(QStringLiteral("SABADOS")).setAsInteger(l.contagem.sabados);
        calend.fieldByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
        calend.fieldByName(QStringLiteral("FERIASDOS")).setAsInteger(l.feriados);
        calend.fieldByName(QStringLiteral("UTIL")).setAsInteger(DiasUteis(l.contagem.dias, l.contagem.domingos, l.feriados));
        calend.post();
        if (calend.applyUpdates(0) == 0)
            ++incluidos;
    }
    calend.refresh();
    return incluidos;
}

QDate DataFeriadoPadrao(const QString &diaMes, int ano)
{
    const QString dm = diaMes.trimmed();
    bool okDia = false, okMes = false;
    const int dia = dm.left(2).toInt(&okDia);
    const int mes = dm.mid(2, 2).toInt(&okMes);
    const QDate data(ano, okMes ? mes : 0, okDia ? dia : 0);
    if (dm.size() < 4 || !data.isValid())
        dataInvalida();
    return data;
}

void AbreFeriadosAno(ClientDataSet &feriados, int ano)
{
    feriados.close();
    feriados.paramByName(QStringLiteral("di")).setAsDate(QDate(ano, 1, 1));
    feriados.paramByName(QStringLiteral("df")).setAsDate(QDate(ano, 12, 31));
    feriados.open();
}

int GeraFeriadosAno(db::Connection &conexao, ClientDataSet &feriados, const QString &anoTexto)
{
    const int ano = AnoDaCaixa(anoTexto);
    AbreFeriadosAno(feriados, ano);
    if (!feriados.isEmpty())
        return 0;
    const auto padrao = conexao.execute(QStringLiteral("select * from feriados_padrao"));
    int incluidos = 0;
    for (const auto &linha : padrao.rows) {
        const QDate data = DataFeriadoPadrao(linha.size() > 2 ? linha[2].toString() : QString(), ano);
        feriados.append();
        feriados.fieldByName(QStringLiteral("ANO")).setAsString(anoTexto.trimmed());
        feriados.fieldByName(QStringLiteral("INI_FER")).setAsTime(QTime(0, 1));
        feriados.fieldByName(QStringLiteral("FIM_FER")).setAsTime(QTime(23, 59));
        feriados.fieldByName(QStringLiteral("DATA")).setAsDate(data);
        feriados.fieldByName(QStringLiteral("DESCRICAO")).setAsString(linha.size() > 1 ? linha[1].toString() : QString());
        feriados.fieldByName(QStringLiteral("TIPO_DATA")).setAsString(QStringLiteral("1"));
        feriados.post();
        if (feriados.applyUpdates(0) == 0)
            ++incluidos;
        feriados.refresh();
    }
    return incluidos;
}

CalendarioCriado CriaCalendarioDoAno(db::Connection &conexao, int empresa, int ano)
{
    CalendarioCriado r;
    for (const LinhaCalendario &l : LinhasDoAno(conexao, ano)) {
        if (MesNoCalendario(conexao, l.mesAno, empresa))
            continue;
        conexao.execute(QStringLiteral("insert into calendario (mesano, empresa, domingos, sabados, feriasdos, util) "
                                       "values (?, ?, ?, ?, ?, ?)"),
                        {l.mesAno, empresa, l.contagem.domingos, l.contagem.sabados, l.feriados,
                         DiasUteis(l.contagem.dias, l.contagem.domingos, l.feriados)});
        ++r.meses;
    }
    const auto doAno = conexao.execute(QStringLiteral("select count(*) from feriados where data between ? and ?"),
                                       {QDate(ano, 1, 1), QDate(ano, 12, 31)});
    if (!doAno.rows.empty() && doAno.rows[0][0].toInt() > 0)
        return r;
    for (const auto &linha : conexao.execute(QStringLiteral("select descricao, dia_mes from feriados_padrao "
                                                            "order by codigo")).rows) {
        const QDate data = DataFeriadoPadrao(linha[1].toString(), ano);
        conexao.execute(QStringLiteral("insert into feriados (data, descricao, ano, tipo_data, ini_fer, fim_fer) "
                                       "values (?, ?, ?, '1', ?, ?)"),
                        {data, linha[0].toString(), StrZero(ano, 4), QTime(0, 1), QTime(23, 59)});
        ++r.feriados;
    }
    return r;
}

} // namespace zuzaz
