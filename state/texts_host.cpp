// The desktop host's own notices, one row per language index
// (host_language.h), and the access to every table by name.
#include <string>

#include "state/globals.h"
#include "state/host_language.h"
#include "state/number_format.h"
#include "state/text_tables.h"
#include "state/texts.h"

namespace {

// Keeps the desktop host's notices and gives access to the four text tables through one lookup. A
// request passes through table_text, which checks the entry against table_size, turns an unknown
// language into English and only then indexes the chosen table; host_text and caption_text are
// shortcuts that supply the current language. Texts come back as pointers to constant literals, so
// callers neither free nor change them. Marks such as {1} are still in the returned text, and
// fill_in puts the numbers in as a separate step. Rows follow the language index and columns
// follow HostText, so a new notice needs its enumerator and its sentence at the same position in
// each row.
const char* const kHostTexts[kLanguageCount][kHostTextCount] = {
    {
        // 0 Korean
        "리더보드",
        "챌린지 최고 점수: {1}",
        "클리어한 스테이지: {1}",
        "별: {1}",
        "업적: {2}개 중 {1}개",
        "첫 스테이지 클리어",
        "스테이지 10개 클리어",
        "스테이지 100개 클리어",
        "별 30개 획득",
        "첫 보물 상자",
        "챌린지 50,000점 달성",
        "V 키를 누르면 대전을 시작합니다",
        "상대를 기다리는 중입니다",
        "상대를 찾지 못했습니다",
        "상대: {1}",
        "내 순위: {1}",
        "아직 순위가 없습니다",
        "오프라인: 내 최고 기록",
        "진행 상황을 저장하지 못했습니다.\n다음에 다시 저장합니다",
    },
    {
        // 1 English
        "Leaderboard",
        "Best challenge score: {1}",
        "Stages cleared: {1}",
        "Stars: {1}",
        "Achievements: {1} of {2}",
        "First stage cleared",
        "10 stages cleared",
        "100 stages cleared",
        "30 stars",
        "First treasure chest",
        "50,000 points in the challenge",
        "Press V for a versus match",
        "Waiting for the other player",
        "No opponent found",
        "Your opponent: {1}",
        "Your rank: {1}",
        "Not on the leaderboard yet",
        "Offline: your own best scores",
        "Your progress could not be saved.\nThe game will try again.",
    },
    {
        // 2 Japanese
        "ランキング",
        "チャレンジのベストスコア：{1}",
        "クリアしたステージ：{1}",
        "星：{1}",
        "実績：{2}個中{1}個",
        "はじめてのステージクリア",
        "ステージを10個クリア",
        "ステージを100個クリア",
        "星を30個獲得",
        "はじめての宝箱",
        "チャレンジで50,000点",
        "Vキーで対戦を始めます",
        "相手を待っています",
        "対戦相手が見つかりません",
        "対戦相手：{1}",
        "あなたの順位：{1}",
        "まだランキングに入っていません",
        "オフライン：自分のベストスコア",
        "進行状況を保存できませんでした。\n次の変更のときにもう一度保存します",
    },
    {
        // 3 Chinese, traditional
        "排行榜",
        "挑戰模式最高分數：{1}",
        "已通過關卡：{1}",
        "星星：{1}",
        "成就：{1}/{2}",
        "首次過關",
        "通過10個關卡",
        "通過100個關卡",
        "獲得30顆星星",
        "第一個寶箱",
        "挑戰模式獲得50,000分",
        "按 V 鍵開始對戰",
        "正在等待對手",
        "找不到對手",
        "對手：{1}",
        "你的排名：{1}",
        "尚未進入排行榜",
        "離線：你自己的最佳分數",
        "無法儲存遊戲進度，下次會再試一次",
    },
    {
        // 4 Spanish
        "Clasificación",
        "Mejor puntuación en el desafío: {1}",
        "Niveles superados: {1}",
        "Estrellas: {1}",
        "Logros: {1} de {2}",
        "Primer nivel superado",
        "10 niveles superados",
        "100 niveles superados",
        "30 estrellas",
        "Primer cofre del tesoro",
        "50.000 puntos en el desafío",
        "Pulsa V para jugar un duelo",
        "Esperando al otro jugador",
        "No se encontró ningún rival",
        "Tu rival: {1}",
        "Tu puesto: {1}",
        "Aún no estás en la clasificación",
        "Sin conexión: tus mejores puntuaciones",
        "No se pudo guardar tu progreso.\nSe volverá a intentar.",
    },
    {
        // 5 Russian
        "Таблица лидеров",
        "Лучший счёт в испытании: {1}",
        "Пройдено уровней: {1}",
        "Звёзд: {1}",
        "Достижения: {1} из {2}",
        "Первый уровень пройден",
        "Пройдено 10 уровней",
        "Пройдено 100 уровней",
        "30 звёзд",
        "Первый сундук с сокровищами",
        "50\u00a0000 очков в испытании",
        "Нажмите V, чтобы начать дуэль",
        "Ожидание другого игрока",
        "Соперник не найден",
        "Соперник: {1}",
        "Ваше место: {1}",
        "Вас пока нет в таблице",
        "Нет связи: ваши лучшие результаты",
        "Не удалось сохранить прогресс.\nИгра попробует ещё раз.",
    },
    {
        // 6 Portuguese
        "Classificação",
        "Melhor pontuação no desafio: {1}",
        "Fases concluídas: {1}",
        "Estrelas: {1}",
        "Conquistas: {1} de {2}",
        "Primeira fase concluída",
        "10 fases concluídas",
        "100 fases concluídas",
        "30 estrelas",
        "Primeiro baú do tesouro",
        "50.000 pontos no desafio",
        "Pressione V para jogar um duelo",
        "Aguardando o outro jogador",
        "Nenhum adversário encontrado",
        "Seu adversário: {1}",
        "Sua posição: {1}",
        "Você ainda não está no ranking",
        "Offline: suas melhores pontuações",
        "Não foi possível salvar seu progresso.\nO jogo tentará de novo.",
    },
    {
        // 7 French
        "Classement",
        "Meilleur score du défi\u00a0: {1}",
        "Niveaux terminés\u00a0: {1}",
        "Étoiles\u00a0: {1}",
        "Succès\u00a0: {1} sur {2}",
        "Premier niveau terminé",
        "10 niveaux terminés",
        "100 niveaux terminés",
        "30 étoiles",
        "Premier coffre au trésor",
        "50\u00a0000 points dans le défi",
        "Appuyez sur V pour jouer un duel",
        "En attente de l'autre joueur",
        "Aucun adversaire trouvé",
        "Votre adversaire : {1}",
        "Votre rang : {1}",
        "Pas encore au classement",
        "Hors ligne : vos meilleurs scores",
        "Impossible d'enregistrer votre progression.\nLe jeu réessaiera.",
    },
    {
        // 8 German
        "Bestenliste",
        "Bestwert im Wettkampf: {1}",
        "Geschaffte Level: {1}",
        "Sterne: {1}",
        "Erfolge: {1} von {2}",
        "Erstes Level geschafft",
        "10 Level geschafft",
        "100 Level geschafft",
        "30 Sterne",
        "Erste Schatztruhe",
        "50.000 Punkte im Wettkampf",
        "Drücke V für ein Duell",
        "Warte auf den anderen Spieler",
        "Kein Gegner gefunden",
        "Dein Gegner: {1}",
        "Dein Rang: {1}",
        "Noch nicht in der Bestenliste",
        "Offline: deine besten Ergebnisse",
        "Speichern fehlgeschlagen.\nDas Spiel versucht es später erneut.",
    },
    {
        // 9 Chinese, simplified
        "排行榜",
        "挑战模式最高分：{1}",
        "已通过关卡：{1}",
        "星星：{1}",
        "成就：{1}/{2}",
        "首次过关",
        "通过10个关卡",
        "通过100个关卡",
        "获得30颗星星",
        "第一个宝箱",
        "挑战模式获得50,000分",
        "按 V 键开始对战",
        "正在等待对手",
        "找不到对手",
        "对手：{1}",
        "你的排名：{1}",
        "尚未进入排行榜",
        "离线：你自己的最佳分数",
        "无法保存游戏进度，下次会再试一次",
    },
    {
        // 10 Italian
        "Classifica",
        "Miglior punteggio nella sfida: {1}",
        "Livelli superati: {1}",
        "Stelle: {1}",
        "Obiettivi: {1} su {2}",
        "Primo livello superato",
        "10 livelli superati",
        "100 livelli superati",
        "30 stelle",
        "Primo forziere",
        "50.000 punti nella sfida",
        "Premi V per giocare una sfida a due",
        "In attesa dell'altro giocatore",
        "Nessun avversario trovato",
        "Il tuo avversario: {1}",
        "La tua posizione: {1}",
        "Non sei ancora in classifica",
        "Offline: i tuoi punteggi migliori",
        "Impossibile salvare i progressi.\nIl gioco riproverà.",
    },
    {
        // 11 Thai
        "อันดับ",
        "คะแนนสูงสุดในโหมดท้าทาย: {1}",
        "ด่านที่ผ่านแล้ว: {1}",
        "ดาว: {1}",
        "ความสำเร็จ: {1} จาก {2}",
        "ผ่านด่านแรก",
        "ผ่าน 10 ด่าน",
        "ผ่าน 100 ด่าน",
        "สะสมดาวครบ 30 ดวง",
        "หีบสมบัติใบแรก",
        "50,000 คะแนนในโหมดท้าทาย",
        "กด V เพื่อเริ่มการประลอง",
        "กำลังรอผู้เล่นอีกคน",
        "ไม่พบคู่แข่ง",
        "คู่แข่ง: {1}",
        "อันดับของคุณ: {1}",
        "ยังไม่ติดอันดับ",
        "ออฟไลน์: คะแนนสูงสุดของคุณ",
        "ไม่สามารถบันทึกความคืบหน้าได้\nเกมจะลองบันทึกใหม่อีกครั้ง",
    },
    {
        // 12 Indonesian
        "Papan Peringkat",
        "Skor tantangan terbaik: {1}",
        "Level selesai: {1}",
        "Bintang: {1}",
        "Pencapaian: {1} dari {2}",
        "Level pertama selesai",
        "10 level selesai",
        "100 level selesai",
        "30 bintang",
        "Peti harta pertama",
        "50.000 poin di tantangan",
        "Tekan V untuk bertanding",
        "Menunggu pemain lain",
        "Lawan tidak ditemukan",
        "Lawanmu: {1}",
        "Peringkatmu: {1}",
        "Belum masuk papan peringkat",
        "Luring: skor terbaikmu",
        "Progres tidak dapat disimpan.\nGame akan mencoba lagi.",
    },
    {
        // 13 Vietnamese
        "Bảng xếp hạng",
        "Điểm cao nhất ở chế độ thử thách: {1}",
        "Số màn đã qua: {1}",
        "Số sao: {1}",
        "Thành tích: {1}/{2}",
        "Qua màn đầu tiên",
        "Qua 10 màn",
        "Qua 100 màn",
        "Đạt 30 ngôi sao",
        "Rương báu đầu tiên",
        "50.000 điểm ở chế độ thử thách",
        "Nhấn V để chơi đối kháng",
        "Đang chờ người chơi kia",
        "Không tìm thấy đối thủ",
        "Đối thủ: {1}",
        "Hạng của bạn: {1}",
        "Chưa có trên bảng xếp hạng",
        "Ngoại tuyến: điểm cao nhất của bạn",
        "Không thể lưu tiến trình. Trò chơi sẽ thử lại.",
    },
    {
        // 14 Hindi
        "लीडरबोर्ड",
        "चैलेंज में सबसे अच्छा स्कोर: {1}",
        "पार किए गए स्टेज: {1}",
        "सितारे: {1}",
        "उपलब्धियाँ: {2} में से {1}",
        "पहला स्टेज पार",
        "10 स्टेज पार",
        "100 स्टेज पार",
        "30 सितारे",
        "पहला ख़ज़ाना संदूक",
        "चैलेंज में 50,000 अंक",
        "मुकाबले के लिए V कुंजी दबाएँ",
        "दूसरे खिलाड़ी की प्रतीक्षा है",
        "कोई प्रतिद्वंद्वी नहीं मिला",
        "आपका प्रतिद्वंद्वी: {1}",
        "आपकी रैंक: {1}",
        "अभी लीडरबोर्ड पर नहीं",
        "ऑफ़लाइन: आपके सर्वश्रेष्ठ स्कोर",
        "आपकी प्रगति सहेजी नहीं जा सकी।\nगेम फिर से कोशिश करेगा।",
    },
    {
        // 15 Turkish
        "Liderlik Tablosu",
        "En iyi meydan okuma puanı: {1}",
        "Geçilen bölüm: {1}",
        "Yıldız: {1}",
        "Başarımlar: {1}/{2}",
        "İlk bölüm geçildi",
        "10 bölüm geçildi",
        "100 bölüm geçildi",
        "30 yıldız",
        "İlk hazine sandığı",
        "Meydan okumada 50.000 puan",
        "Düello için V tuşuna bas",
        "Diğer oyuncu bekleniyor",
        "Rakip bulunamadı",
        "Rakibiniz: {1}",
        "Sıranız: {1}",
        "Henüz sıralamada değilsiniz",
        "Çevrimdışı: en iyi puanlarınız",
        "İlerlemeniz kaydedilemedi.\nOyun yeniden deneyecek.",
    },
};

// Makes a language index fit to select a row: one that has a row passes unchanged, anything else
// becomes the default language. With the 16 rows here, 15 stays 15, while -1 and 16 both become
// English.
int language_or_english(int language) {
  // The upper test is >= because kLanguageCount is one past the last row; with > the index 16
  // would read beyond the tables.
  return (language < 0 || language >= kLanguageCount) ? kDefaultLanguage : language;
}

}  // namespace

// Gives a table its fixed lower-case name, which does not depend on the player's language. The
// result is a literal that stays valid for the whole run.
const char* table_name(TextTable table) {
  // There is no default case, so a compiler that checks switches over enums can point here when
  // TextTable gains a value. table_size and table_text have the same shape and need the same new
  // case.
  switch (table) {
    case TextTable::tutorial:
      return "tutorial";
    case TextTable::desc:
      return "desc";
    case TextTable::host:
      return "host";
    case TextTable::caption:
      return "caption";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer;
  // without a return here that call would be undefined behaviour.
  return "";
}

// Tells how many entries one language row of the table has, so valid entries run from 0 to the
// result minus 1. table_text relies on it as its bound, so it must agree with the column count the
// table is declared with.
int table_size(TextTable table) {
  switch (table) {
    case TextTable::tutorial:
      // The tutorial and booster sentences share this count of 21: text_box treats entries from 16
      // on as booster explanations, which makes them 16 to 20.
      return kTutorialTextCount;
    case TextTable::desc:
      return kDescTextCount;
    case TextTable::host:
      // The count is the last enumerator of HostText, so it grows by itself when a notice is added
      // before it. Now it is 19, for the notices 0 (kHostLeaderboard) to 18 (kHostSaveFailed). An
      // enumerator placed after it would be refused by table_text as out of range.
      return kHostTextCount;
    case TextTable::caption:
      // Works like the host count: kCaptionTextCount closes its enum and also sizes the rows of
      // kCaptionTexts, so bound and table cannot drift apart.
      return kCaptionTextCount;
  }
  // A size of 0 makes table_text refuse whatever entry comes with an unknown table.
  return 0;
}

// The lookup behind host_text and caption_text, which also serves create_box_label and tools that
// walk all languages. The two indices are treated differently when out of range: a bad entry has
// no sensible substitute and gives an empty text, while a bad language still gives a readable
// sentence in English.
const char* table_text(TextTable table, int language, int entry) {
  // This has to come before the arrays are indexed, since they do no checking of their own. For
  // the desc table with its 10 entries, entry 9 passes, while 10 and -1 return the empty text. The
  // caller gets a valid string here rather than a null pointer.
  if (entry < 0 || entry >= table_size(table)) return "";
  // Changes only the local copy of the parameter. From here on both indices are in range for the
  // tables below.
  language = language_or_english(language);
  switch (table) {
    case TextTable::tutorial:
      // The language picks the row and the entry the column. The tables must therefore list their
      // languages in the same order, or one screen would mix two languages.
      return ex_cLangTutorial[language][entry];
    case TextTable::desc:
      return ex_cLangDesc[language][entry];
    case TextTable::host:
      return kHostTexts[language][entry];
    case TextTable::caption:
      // This table is declared with 16 rows written as a number, while the language was checked
      // against kLanguageCount. The two have to be raised together when a language is added.
      return kCaptionTexts[language][entry];
  }
  // An unknown table has already left through the entry check, because its size is 0; this return
  // gives the function a result on the path the switch leaves open.
  return "";
}

// The language is asked for on each call, so a change of language shows at the next call, while a
// pointer fetched earlier keeps pointing at the old sentence. Notices with marks still need
// fill_in or a replacement by the caller.
const char* host_text(HostText entry) { return table_text(TextTable::host, text_language(), entry); }

// Follows the same path as host_text, with the caption table. Passing kCaptionTextCount itself is
// harmless to the lookup and yields the empty text.
const char* caption_text(CaptionText entry) { return table_text(TextTable::caption, text_language(), entry); }

// Works on a copy, so the template can be used again. Numbers are matched by the digit in the mark
// and not by position in the sentence, which lets a translation reorder them: with {3, 11} the
// English text becomes "Achievements: 3 of 11", and the Korean one, where {2} stands first, shows
// 11 before 3. A mark without a number stays visible, and a number without a mark is ignored. It
// takes numbers only, so the name in kHostOpponent cannot be filled in here.
std::string fill_in(const std::string& text, const std::vector<long long>& numbers) {
  std::string out = text;
  // Each pass replaces one mark throughout and hands its result to the next pass. With no numbers
  // the loop does not run and the text comes back as it was.
  for (size_t i = 0; i < numbers.size(); ++i) {
    // Marks count from 1 while the vector counts from 0, so numbers[0] belongs to {1}. The closing
    // brace is part of the search, which keeps {1} from matching the start of {10}.
    const std::string mark = "{" + std::to_string(i + 1) + "}";
    // Repeats so that a mark used twice in a sentence is replaced both times. In "Stars: {1}" with
    // 30, the mark is found at 7, its three characters give way to "30", and the next search from
    // 7 finds nothing and ends the loop. The search resumes at the start of the inserted number,
    // so the loop ends only because that number does not contain the mark itself.
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at))
      out.replace(at, mark.size(), grouped_number(numbers[i]));
  }
  // Line breaks written in the template are still in the result, since only the marks were
  // touched.
  return out;
}
