#include "ControlePonto.h"
#include "platform/system/ListaRecusas.h"

#include "payroll/ExtrasMes.h"
#include "platform/db/FbConnection.h"
#include "platform/textfile/TextFile.h"

#include <QFileInfo>
#include <QHash>
#include <set>

namespace zuzaz {

namespace {

bool soDigitos(const QString &s)
{
    if (s.isEmpty())
        return false;
    for (QChar ch : s)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

int minutos(const QVariant &v)
{
    const QTime t = v.toTime();
    return t.isValid() ? t.hour() * 60 + t.minute() : 0;
}

// A shift's worked time: exit - entry (across midnight, the plain difference taken
// forward), or null while one end is missing.
QVariant trabalhado(const QVariant &entrada, const QVariant &saida)
{
    if (entrada.isNull() || saida.isNull() || !entrada.toTime().isValid() || !saida.toTime().isValid())
        return QVariant(QMetaType(QMetaType::QTime));
    int m = minutos(saida) - minutos(entrada);
    if (m < 0)
        m += 24 * 60;
    return QTime(m / 60, m % 60);
}

} // namespace

const QString SqlDiasPonto = QStringLiteral(
    "SELECT D.*, F.NOME, F.CPF, F.CTPS, F.SERIE, "
    "(SELECT FIRST 1 C.NOMECARGO FROM CARGOSSALARIOS C WHERE C.CODIGO = F.FUNCAO AND C.EMPRESA = F.EMP "
    "AND C.TABELA = :wtab) AS NOMECARGO, H.ENTRADA01, H.SAIDA01, H.ENTRADA02, H.SAIDA02, H.JORNADA "
    "FROM FUNCIONARIOS_FREQ D JOIN FUNCIONARIOS F ON F.CODIGO = D.MATFUN AND F.EMP = D.EMPRESA "
    "LEFT JOIN HORARIO H ON H.CODIGO = F.HORARIO "
    "WHERE D.MATFUN = :wmat AND D.EMPRESA = :wemp AND D.DATA BETWEEN :di AND :df ORDER BY D.DATA");

bool SalvaDiaPonto(db::Connection &c, int empresa, const DiaPonto &d)
{
    auto hora = [](const QTime &t) { return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QTime)); };
    const QVariant m = trabalhado(hora(d.entradaM), hora(d.saidaM)), t = trabalhado(hora(d.entradaT), hora(d.saidaT));
    const auto j = c.execute(QStringLiteral("SELECT JORNADA_DIA, HORA_TRABN FROM FUNCIONARIOS_FREQ "
                                            "WHERE CODIGO = ? AND EMPRESA = ?"),
                             {d.codigo, empresa});
    if (j.rows.empty())
        return false;
    const int total = minutos(m) + minutos(t) + minutos(j.rows[0][1]);
    const int extras = total - j.rows[0][0].toInt();
    c.execute(QStringLiteral("UPDATE FUNCIONARIOS_FREQ SET HORA_ENTM = ?, HORA_SAIM = ?, HORA_TRABM = ?, HORA_ENTT = ?, "
                             "HORA_SAIT = ?, HORA_TRABT = ?, FALTAS = ?, TIPO_DATA = ?, OBSERVACOES = ?, "
                             "TOTHS_TRAB = ?, EXTRAS_DIA = ?, EXTRA_HS = ?, EXTRA_MIN = ? "
                             "WHERE CODIGO = ? AND EMPRESA = ?"),
              {hora(d.entradaM), hora(d.saidaM), m, hora(d.entradaT), hora(d.saidaT), t, QVariant::fromValue(d.faltas),
               d.tipoData.left(1), d.observacoes.left(100), total, extras, extras > 0 ? extras / 60 : 0,
               extras > 0 ? extras % 60 : 0, d.codigo, empresa});
    return true;
}

QString LeituraPonto::mensagem() const
{
    if (!erroArquivo.isEmpty())
        return erroArquivo;
    QStringList l;
    for (const LinhaRecusada &r : recusadas)
        l << QStringLiteral("Linha ") + QString::number(r.linha) + QStringLiteral(": ") + r.motivo;
    return mensagemRecusas(QStringLiteral("O arquivo do relógio não foi importado: corrija as linhas abaixo e importe de "
                                          "novo."),
                           l, QStringLiteral("relogio-ponto"));
}

LeituraPonto LeLinhasPonto(const QStringList &linhas, const QSet<int> &funcionarios, int matFun)
{
    LeituraPonto r;
    QHash<QString, int> contagem;  // punches already listed per day
    for (int i = 0; i < linhas.size(); ++i) {
        const QString &l = linhas[i];
        const int numero = i + 1;
        auto recusa = [&](const QString &motivo) { r.recusadas.push_back({numero, motivo}); };
        if (l.trimmed().isEmpty())
            continue;
        if (l.left(5) == QLatin1String("00000")) {
            ++r.outros;
            continue;
        }
        if (l.size() < 69) {
            recusa(QStringLiteral("linha curta (%1 caracteres, são precisos 69)").arg(l.size()));
            continue;
        }
        const QString mat = columns(l, 1, 5), dia = columns(l, 58, 59), mes = columns(l, 60, 61),
                      ano = columns(l, 62, 65), hora = columns(l, 66, 67), minuto = columns(l, 68, 69);
        if (!soDigitos(mat)) {
            recusa(QStringLiteral("matrícula \"") + mat + QStringLiteral("\" não é um número"));
            continue;
        }
        if (!soDigitos(dia + mes + ano)) {
            recusa(QStringLiteral("data \"") + dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano +
                   QStringLiteral("\" com letras"));
            continue;
        }
        if (!soDigitos(hora + minuto)) {
            recusa(QStringLiteral("hora \"") + hora + QLatin1Char(':') + minuto + QStringLiteral("\" com letras"));
            continue;
        }
        const QDate data(ano.toInt(), mes.toInt(), dia.toInt());
        if (!data.isValid()) {
            recusa(QStringLiteral("data impossível ") + dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano);
            continue;
        }
        if (data.year() < 1900 || data.year() > 2100) {
            recusa(QStringLiteral("data fora do intervalo aceito ") + dia + QLatin1Char('/') + mes + QLatin1Char('/') +
                   ano + QStringLiteral(" (de 01/01/1900 a 31/12/2100)"));
            continue;
        }
        const QTime t(hora.toInt(), minuto.toInt());
        if (hora.toInt() > 23 || minuto.toInt() > 59 || !t.isValid()) {
            recusa(QStringLiteral("hora impossível ") + hora + QLatin1Char(':') + minuto);
            continue;
        }
        const int quem = mat.toInt();
        if (!funcionarios.contains(quem)) {
            recusa(QStringLiteral("funcionário ") + mat + QStringLiteral(" não cadastrado nesta empresa"));
            continue;
        }
        if (quem != matFun) {
            ++r.outros;
            continue;
        }
        // A day holds six punches (morning, afternoon and night in and out): a seventh has
        // nowhere to go, and dropping it would lose a worked hour without a word.
        const QString chave = data.toString(Qt::ISODate);
        if (contagem.value(chave) >= 6) {
            recusa(QStringLiteral("sétima batida do dia ") + data.toString(QStringLiteral("dd/MM/yyyy")) +
                   QStringLiteral(" (o dia guarda seis)"));
            continue;
        }
        r.batidas.push_back({numero, quem, data, t, ++contagem[chave]});
    }
    // A file with no line at all is no reading of the clock: saying it was read would
    // leave the clerk thinking the month's punches are in.
    if (r.batidas.empty() && r.recusadas.empty() && r.outros == 0)
        r.erroArquivo = QStringLiteral("O arquivo do relógio está vazio: nenhuma batida foi lida.");
    return r;
}

LeituraPonto LeArquivoPonto(const QString &caminho, const QSet<int> &funcionarios, int matFun)
{
    // A clock's month of punches is a few megabytes at most; a file far past that is not one.
    constexpr qint64 MaxArquivoPonto = 64LL * 1024 * 1024;
    if (QFileInfo(caminho).size() > MaxArquivoPonto) {
        LeituraPonto r;
        r.erroArquivo = QStringLiteral("O arquivo %1 é grande demais para um arquivo do relógio (mais de %2 MB).")
                            .arg(caminho)
                            .arg(MaxArquivoPonto / (1024 * 1024));
        return r;
    }
    TextFileReader leitor;
    if (!leitor.open(caminho)) {
        LeituraPonto r;
        r.erroArquivo = QStringLiteral("Não foi possível abrir o arquivo ") + caminho + QStringLiteral(": ") +
                        leitor.errorString();
        return r;
    }
    QStringList linhas;
    while (!leitor.atEnd())
        linhas << leitor.readLine();
    return LeLinhasPonto(linhas, funcionarios, matFun);
}

QSet<int> FuncionariosDaEmpresa(db::Connection &c, int empresa)
{
    QSet<int> s;
    for (const db::Row &r : c.execute(QStringLiteral("SELECT CODIGO FROM FUNCIONARIOS WHERE EMP = ?"), {empresa}).rows)
        s.insert(r[0].toInt());
    return s;
}

std::optional<HorarioSemanal> LeHorarioSemanal(db::Connection &c, int empresa, int matFun)
{
    const auto r = c.execute(QStringLiteral("SELECT SEG, TER, QUA, QUI, SEX, SAB, DOM, JOR_SEG, JOR_TER, JOR_QUA, "
                                            "JOR_QUI, JOR_SEX, JOR_SAB, JOR_DOM FROM FUNC_HORARIOS "
                                            "WHERE MATFUN = ? AND EMPRESA = ?"),
                             {matFun, empresa});
    if (r.rows.empty())
        return std::nullopt;
    HorarioSemanal h;
    for (int d = 1; d <= 7; ++d) {
        h.trabalha[d] = r.rows[0][d - 1].toString().trimmed() == QLatin1String("S");
        h.jornada[d] = r.rows[0][d + 6].toInt();
    }
    return h;
}

QString DiaDaSemana(const QDate &data)
{
    static const char *const nomes[] = {"", "Seg", "Ter", "Qua", "Qui", "Sex", "Sáb", "Dom"};
    return data.isValid() ? QString::fromUtf8(nomes[data.dayOfWeek()]) : QString();
}

int CriaDiasPeriodo(db::Connection &c, int empresa, int matFun, const QDate &inicio, const QDate &fim,
                    const HorarioSemanal &horario)
{
    db::TransactionScope t(c);
    if (!c.execute(QStringLiteral("SELECT FIRST 1 1 FROM FUNCIONARIOS_FREQ WHERE MATFUN = ? AND EMPRESA = ? "
                                  "AND DATA BETWEEN ? AND ?"),
                   {matFun, empresa, inicio, fim})
             .rows.empty())
        return 0;
    const QDate primeiro(inicio.year(), inicio.month(), 1);
    const QDate ultimo(inicio.year(), inicio.month(), inicio.daysInMonth());
    QHash<QDate, QString> feriados;
    for (const db::Row &f : c.execute(QStringLiteral("SELECT DATA, DESCRICAO, INI_FER, FIM_FER FROM FERIADOS "
                                                     "WHERE DATA BETWEEN ? AND ?"),
                                      {primeiro, ultimo})
                                .rows)
        feriados.insert(f[0].toDate(), f[1].toString().trimmed() + QLatin1Char(' ') +
                                           f[2].toTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" as ") +
                                           f[3].toTime().toString(QStringLiteral("HH:mm")));
    const QString mesAno = primeiro.toString(QStringLiteral("MMyyyy"));
    int n = 0;
    for (QDate d = primeiro; d <= ultimo; d = d.addDays(1)) {
        const int dia = d.dayOfWeek();
        QString tipo = horario.trabalha[dia] ? QStringLiteral("0") : QStringLiteral("6");
        QVariant obs;
        if (feriados.contains(d)) {
            tipo = QStringLiteral("1");
            obs = feriados.value(d).left(100);
        }
        c.execute(QStringLiteral("INSERT INTO FUNCIONARIOS_FREQ (MATFUN, EMPRESA, MESANO, DATA, DIASEM, TIPO_DATA, "
                                 "OBSERVACOES, JORNADA_DIA) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {matFun, empresa, mesAno, d, DiaDaSemana(d), tipo, obs,
                   tipo == QLatin1String("0") ? horario.jornada[dia] : 0});
        ++n;
    }
    t.commit();
    return n;
}

int GravaBatidas(db::Connection &c, int empresa, int matFun, const std::vector<Batida> &batidas)
{
    static const char *const colunas[] = {"HORA_ENTM", "HORA_SAIM", "HORA_ENTT", "HORA_SAIT", "HORA_ENTN", "HORA_SAIN"};
    db::TransactionScope t(c);
    int n = 0;
    for (const Batida &b : batidas) {
        if (b.batida < 1 || b.batida > 6)
            continue;
        const QString sel = QStringLiteral("SELECT CODIGO, HORA_ENTM, HORA_SAIM, HORA_ENTT, HORA_SAIT, HORA_ENTN, "
                                           "HORA_SAIN, JORNADA_DIA FROM FUNCIONARIOS_FREQ "
                                           "WHERE MATFUN = ? AND EMPRESA = ? AND DATA = ?");
        auto dia = c.execute(sel, {matFun, empresa, b.data});
        if (dia.rows.empty()) {
            c.execute(QStringLiteral("INSERT INTO FUNCIONARIOS_FREQ (MATFUN, EMPRESA, MESANO, DATA, DIASEM) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                      {matFun, empresa, b.data.toString(QStringLiteral("MMyyyy")), b.data, DiaDaSemana(b.data)});
            dia = c.execute(sel, {matFun, empresa, b.data});
        }
        db::Row row = dia.rows[0];
        row[b.batida] = b.hora;
        const QVariant m = trabalhado(row[1], row[2]), tt = trabalhado(row[3], row[4]), nn = trabalhado(row[5], row[6]);
        const int total = minutos(m) + minutos(tt) + minutos(nn);
        const int extras = total - row[7].toInt();
        c.execute(QStringLiteral("UPDATE FUNCIONARIOS_FREQ SET ") + QString::fromLatin1(colunas[b.batida - 1]) +
                      QStringLiteral(" = ?, HORA_TRABM = ?, HORA_TRABT = ?, HORA_TRABN = ?, TOTHS_TRAB = ?, "
                                     "EXTRAS_DIA = ?, EXTRA_HS = ?, EXTRA_MIN = ? WHERE CODIGO = ?"),
                  {b.hora, m, tt, nn, total, extras, extras > 0 ? extras / 60 : 0, extras > 0 ? extras % 60 : 0,
                   row[0]});
        ++n;
    }
    t.commit();
    return n;
}

ResumoPonto ResumoDoPeriodo(db::Connection &c, int empresa, int matFun, const QDate &inicio, const QDate &fim)
{
    const auto r = c.execute(QStringLiteral("SELECT COALESCE(SUM(IIF(EXTRAS_DIA > 0, EXTRAS_DIA, 0)), 0), "
                                            "COALESCE(SUM(FALTAS), 0) FROM FUNCIONARIOS_FREQ "
                                            "WHERE MATFUN = ? AND EMPRESA = ? AND DATA BETWEEN ? AND ?"),
                             {matFun, empresa, inicio, fim});
    ResumoPonto p;
    p.horasExtras = Currency::fromInt(r.rows[0][0].toLongLong()).mulDiv(1, 60).rounded(2, Rounding::HalfAwayZero);
    p.faltas = Currency::fromVariant(r.rows[0][1]).value_or(Currency());
    // the weeks, Sunday to Saturday, with an absence: each loses its paid rest day (Lei
    // 605/1949 art. 6º)
    std::set<QDate> semanas;
    for (const auto &d : c.execute(QStringLiteral("SELECT DATA FROM FUNCIONARIOS_FREQ WHERE MATFUN = ? AND EMPRESA = ? "
                                                  "AND DATA BETWEEN ? AND ? AND FALTAS > 0"),
                                   {matFun, empresa, inicio, fim})
                             .rows) {
        const QDate dia = d[0].toDate();
        semanas.insert(dia.addDays(-(dia.dayOfWeek() % 7)));
    }
    p.semanasFalta = Currency::fromInt(qint64(semanas.size()));
    return p;
}

bool ExtrasParaLancar(db::Connection &c, int empresa, const QString &mesAno, int matFun, const ResumoPonto &resumo,
                      ExtrasFuncionario &extras)
{
    if (LeExtras(c, empresa, mesAno, matFun, extras))
        return true;
    extras = ExtrasFuncionario{};
    extras.qtdExt = resumo.horasExtras;
    extras.qtdFalta = resumo.faltas;
    extras.semanasFalta = resumo.semanasFalta;
    return false;
}

QString HorasMinutos(int minutos, bool vazioZero)
{
    if (minutos == 0 && vazioZero)
        return {};
    const int a = std::abs(minutos);
    return (minutos < 0 ? QStringLiteral("-") : QString()) +
           QStringLiteral("%1:%2").arg(a / 60, 2, 10, QLatin1Char('0')).arg(a % 60, 2, 10, QLatin1Char('0'));
}

} // namespace zuzaz
