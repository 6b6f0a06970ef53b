/*
 * Looks up a short notice by entry and language in a constant table and returns a pointer to its
 * text. The two-argument finish_text checks both indexes before it reads the table; the other form
 * passes on whatever text_language() gives at the time of the call, so both go through the same
 * checks. A text comes back with its {1} marker still in place. The pointers are to string
 * literals, which stay valid for the whole run and must not be freed or written to.
 */
#include "state/finish_texts.h"

#include "state/host_language.h"
#include "state/texts.h"

namespace {

// The row is the language index and the column the FinishText value, so a new entry needs a text
// at the same position in every row. A short row still compiles: its missing places become null
// pointers, which finish_text would return as they are.
const char* const kFinishTexts[kLanguageCount][kFinishTextCount] = {
    // 0 Korean
    {"이 컴퓨터에서는 사용할 수 없습니다", "발사할 미사일: {1}", "터뜨릴 폭탄: {1}", "터뜨릴 구슬: {1}",
     "{1} 스테이지에서 열립니다", "최고 점수", "아직 최고 점수가 없습니다"},
    // 1 English
    {"Not available on this computer", "Missiles to fire: {1}", "Bombs to set off: {1}", "Marbles to set off: {1}",
     "Opens at stage {1}", "Best score", "No best score yet"},
    // 2 Japanese
    {"このコンピューターでは利用できません", "発射するミサイル：{1}", "爆発させる爆弾：{1}", "発動させるビー玉：{1}",
     "ステージ{1}で解放", "ベストスコア", "ベストスコアはまだありません"},
    // 3 Chinese, traditional
    {"這台電腦無法使用此功能", "需發射的飛彈：{1}", "需引爆的炸彈：{1}", "需引爆的彈珠：{1}", "第 {1} 關開放",
     "最高分數", "尚無最高分數"},
    // 4 Spanish
    {"No disponible en este ordenador", "Misiles por lanzar: {1}", "Bombas por detonar: {1}",
     "Canicas por activar: {1}", "Se abre en el nivel {1}", "Mejor puntuación", "Aún no hay mejor puntuación"},
    // 5 Russian
    {"Недоступно на этом компьютере", "Запустите ракет: {1}", "Взорвите бомб: {1}", "Взорвите шариков: {1}",
     "Откроется на уровне {1}", "Лучший счёт", "Лучшего счёта пока нет"},
    // 6 Portuguese
    {"Indisponível neste computador", "Mísseis a disparar: {1}", "Bombas a detonar: {1}", "Bolinhas a ativar: {1}",
     "Abre na fase {1}", "Melhor pontuação", "Ainda sem melhor pontuação"},
    // 7 French
    {"Indisponible sur cet ordinateur", "Missiles à tirer : {1}", "Bombes à faire exploser : {1}",
     "Billes à déclencher : {1}", "S'ouvre au niveau {1}", "Meilleur score", "Pas encore de meilleur score"},
    // 8 German
    {"Auf diesem Computer nicht verfügbar", "Raketen abfeuern: {1}", "Bomben zünden: {1}", "Murmeln auslösen: {1}",
     "Ab Level {1} verfügbar", "Bestes Ergebnis", "Noch kein bestes Ergebnis"},
    // 9 Chinese, simplified
    {"此电脑上无法使用", "需发射的导弹：{1}", "需引爆的炸弹：{1}", "需引爆的弹珠：{1}", "第 {1} 关开放", "最高分",
     "还没有最高分"},
    // 10 Italian
    {"Non disponibile su questo computer", "Missili da lanciare: {1}", "Bombe da far esplodere: {1}",
     "Biglie da attivare: {1}", "Si sblocca al livello {1}", "Punteggio migliore", "Ancora nessun punteggio migliore"},
    // 11 Thai
    {"ใช้งานบนคอมพิวเตอร์เครื่องนี้ไม่ได้", "มิสไซล์ที่ต้องยิง: {1}", "ระเบิดที่ต้องจุด: {1}", "ลูกแก้วที่ต้องจุด: {1}", "เปิดที่ด่าน {1}",
     "คะแนนสูงสุด", "ยังไม่มีคะแนนสูงสุด"},
    // 12 Indonesian
    {"Tidak tersedia di komputer ini", "Rudal yang harus ditembakkan: {1}", "Bom yang harus diledakkan: {1}",
     "Kelereng yang harus diaktifkan: {1}", "Terbuka di level {1}", "Skor terbaik", "Belum ada skor terbaik"},
    // 13 Vietnamese
    {"Không khả dụng trên máy tính này", "Tên lửa cần bắn: {1}", "Bom cần kích nổ: {1}", "Bi cần kích hoạt: {1}",
     "Mở ở màn {1}", "Điểm cao nhất", "Chưa có điểm cao nhất"},
    // 14 Hindi
    {"इस कंप्यूटर पर उपलब्ध नहीं है", "दागनी हैं मिसाइलें: {1}", "फोड़ने हैं बम: {1}", "चलाने हैं कंचे: {1}", "स्टेज {1} पर खुलेगा",
     "सबसे अच्छा स्कोर", "अभी कोई सबसे अच्छा स्कोर नहीं"},
    // 15 Turkish
    {"Bu bilgisayarda kullanılamıyor", "Atılacak füze: {1}", "Patlatılacak bomba: {1}", "Etkinleştirilecek bilye: {1}",
     "{1}. bölümde açılır", "En iyi skor", "Henüz en iyi skor yok"},
};

}  // namespace

const char* finish_text(FinishText entry, int language) {
  // kFinishTextCount itself is turned away here, being one past the last column; the caller gets
  // an empty text, not null.
  if (entry < 0 || entry >= kFinishTextCount) return "";
  // An index outside the table, such as -1 or 16, takes the default language's row instead of
  // reading beyond the array.
  if (language < 0 || language >= kLanguageCount) language = kDefaultLanguage;
  return kFinishTexts[language][entry];
}

const char* finish_text(FinishText entry) { return finish_text(entry, text_language()); }
