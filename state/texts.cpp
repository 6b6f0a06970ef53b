// The tutorial and booster texts, one row per language index
// (host_language.h), and the lookups of both tables. French puts a no-break
// space before ! and ?, so a wrapped line never starts with the mark.
#include "state/texts.h"

#include "engine/file_utils.h"
#include "engine/label.h"
#include "state/globals.h"
#include "state/host_language.h"

const char* const ex_cLangTutorial[kLanguageCount][kTutorialTextCount] = {
    {
        // 0 Korean
        "빨간 보석을 없애세요.",
        "같은 색 보석 2개 이상을 터치하면\n없앨 수 있어요.",
        "남은 이동 횟수에 주의하며\n즐겁게 플레이하세요!",
        "보석 5~6개를 연결하면 특수 스킬을\n얻을 수 있어요. 터치해 보세요!",
        "터치해 보세요!",
        "보석 7~8개를 연결하면 특수 스킬을\n얻을 수 있어요. 터치해 보세요!",
        "특수 스킬이 연결되었어요.\n터치해 보세요!",
        "보석 9개를 연결하면\n가장 강력한 스킬을 얻을 수 있어요.",
        "캐릭터를 맨 아래로 내리세요.",
        "주사위를 없애세요.",
        "캔은 특수 조합으로만\n없앨 수 있어요.",
        "거품을 없애세요.",
        "특수 스킬을 가진 미사일을 만드세요.",
        "근처의 같은 색 보석을 맞춰서\n거미줄을 없애세요.",
        "보석을 얼린 얼음을 없애세요.",
        "거미는 특수 조합으로만\n없앨 수 있어요.",
        "블록 1개 제거",
        "가로 1줄 제거",
        "세로 1줄 제거",
        "보석을 원하는\n색으로 바꿉니다",
        "같은 색 보석을\n모두 없앱니다",
    },
    {
        // 1 English
        "Remove the red jewels.",
        "Tap 2 or more jewels of the same color\nto remove them.",
        "Be careful with your remaining moves\nand enjoy playing!",
        "You'll earn a special skill when 5 or 6\njewels are connected. Let's tap it!",
        "Let's tap it!",
        "You'll earn a special skill when 7 or 8\njewels are connected. Let's tap it!",
        "The special skills are connected.\nLet's tap it!",
        "You'll earn the most powerful skill\nwhen 9 jewels are connected.",
        "Drop the characters to the bottom.",
        "Remove the dice.",
        "Cans are removed by special\ncombination only.",
        "Remove the bubbles.",
        "Create missiles that have special skills.",
        "Remove the spider webs by matching\njewels of the same color nearby.",
        "Remove the ice that freezes the jewels.",
        "Spiders are removed by special\ncombination only.",
        "Removes 1 block",
        "Removes 1 row",
        "Removes 1 column",
        "Changes the jewel\nto the color you want",
        "Eliminates all jewels\nof the same color",
    },
    {
        // 2 Japanese
        "赤い宝石を消そう。",
        "同じ色の宝石を2つ以上タップすると\n消すことができます。",
        "残りの手数に気をつけて\nゲームを楽しもう！",
        "宝石を5〜6個つなげると特殊スキルが\n手に入ります。タップしてみよう！",
        "タップしてみよう！",
        "宝石を7〜8個つなげると特殊スキルが\n手に入ります。タップしてみよう！",
        "特殊スキルがつながりました。\nタップしてみよう！",
        "宝石を9個つなげると\n最強のスキルが手に入ります。",
        "キャラクターを一番下まで落とそう。",
        "サイコロを消そう。",
        "缶は特殊スキルの組み合わせでしか\n消せません。",
        "泡を消そう。",
        "特殊スキルを持つミサイルを作ろう。",
        "近くの同じ色の宝石を消して\nクモの巣を取り除こう。",
        "宝石を凍らせている氷を消そう。",
        "クモは特殊スキルの組み合わせでしか\n消せません。",
        "ブロックを1つ消す",
        "横1列を消す",
        "縦1列を消す",
        "宝石を好きな色に\n変える",
        "同じ色の宝石を\nすべて消す",
    },
    {
        // 3 Chinese, traditional
        "消除紅色寶石。",
        "點擊2顆以上相同顏色的寶石\n即可消除。",
        "注意剩餘的步數，\n盡情享受遊戲吧！",
        "連接5或6顆寶石即可獲得特殊技能。\n點擊它吧！",
        "點擊它吧！",
        "連接7或8顆寶石即可獲得特殊技能。\n點擊它吧！",
        "特殊技能已相連。\n點擊它吧！",
        "連接9顆寶石即可獲得\n最強大的技能。",
        "讓角色掉落到最底部。",
        "消除骰子。",
        "罐子只能透過特殊技能的\n組合消除。",
        "消除泡泡。",
        "製造擁有特殊技能的飛彈。",
        "消除附近相同顏色的寶石，\n即可清除蜘蛛網。",
        "消除冰凍寶石的冰塊。",
        "蜘蛛只能透過特殊技能的\n組合消除。",
        "消除1個方塊",
        "消除1橫排",
        "消除1直列",
        "將寶石變成\n你想要的顏色",
        "消除所有\n相同顏色的寶石",
    },
    {
        // 4 Spanish
        "Elimina las joyas rojas.",
        "Toca 2 o más joyas del mismo color\npara eliminarlas.",
        "¡Cuidado con los movimientos que te quedan\ny disfruta del juego!",
        "Obtendrás una habilidad especial al conectar\n5 o 6 joyas. ¡Tócala!",
        "¡Tócala!",
        "Obtendrás una habilidad especial al conectar\n7 u 8 joyas. ¡Tócala!",
        "Las habilidades especiales están conectadas.\n¡Tócalas!",
        "Obtendrás la habilidad más poderosa\nal conectar 9 joyas.",
        "Lleva los personajes hasta abajo.",
        "Elimina los dados.",
        "Las latas solo se eliminan con\ncombinaciones especiales.",
        "Elimina las burbujas.",
        "Crea misiles con habilidades especiales.",
        "Elimina las telarañas combinando\njoyas del mismo color cercanas.",
        "Elimina el hielo que congela las joyas.",
        "Las arañas solo se eliminan con\ncombinaciones especiales.",
        "Elimina 1 bloque",
        "Elimina 1 fila",
        "Elimina 1 columna",
        "Cambia la joya\nal color que quieras",
        "Elimina todas las joyas\ndel mismo color",
    },
    {
        // 5 Russian
        "Уберите красные камни.",
        "Нажмите на 2 или более камней одного цвета,\nчтобы убрать их.",
        "Следите за оставшимися ходами\nи наслаждайтесь игрой!",
        "Соедините 5 или 6 камней, чтобы получить\nособый навык. Нажмите на него!",
        "Нажмите на него!",
        "Соедините 7 или 8 камней, чтобы получить\nособый навык. Нажмите на него!",
        "Особые навыки соединены.\nНажмите на них!",
        "Соедините 9 камней, чтобы получить\nсамый мощный навык.",
        "Опустите персонажей на самый низ.",
        "Уберите кубики.",
        "Банки убираются только\nособыми комбинациями.",
        "Уберите пузыри.",
        "Создавайте ракеты с особыми навыками.",
        "Убирайте паутину, собирая рядом\nкамни одного цвета.",
        "Уберите лёд, сковавший камни.",
        "Пауки убираются только\nособыми комбинациями.",
        "Убирает 1 блок",
        "Убирает 1 ряд",
        "Убирает 1 столбец",
        "Перекрашивает камень\nв нужный вам цвет",
        "Убирает все камни\nодного цвета",
    },
    {
        // 6 Portuguese
        "Remova as joias vermelhas.",
        "Toque em 2 ou mais joias da mesma cor\npara removê-las.",
        "Cuidado com os movimentos restantes\ne divirta-se!",
        "Você ganha uma habilidade especial ao ligar\n5 ou 6 joias. Toque nela!",
        "Toque nela!",
        "Você ganha uma habilidade especial ao ligar\n7 ou 8 joias. Toque nela!",
        "As habilidades especiais estão ligadas.\nToque nelas!",
        "Você ganha a habilidade mais poderosa\nao ligar 9 joias.",
        "Leve os personagens até o fundo.",
        "Remova os dados.",
        "As latas só são removidas com\ncombinações especiais.",
        "Remova as bolhas.",
        "Crie mísseis com habilidades especiais.",
        "Remova as teias de aranha combinando\njoias da mesma cor ao redor.",
        "Remova o gelo que congela as joias.",
        "As aranhas só são removidas com\ncombinações especiais.",
        "Remove 1 bloco",
        "Remove 1 linha",
        "Remove 1 coluna",
        "Muda a joia\npara a cor que você quiser",
        "Elimina todas as joias\nda mesma cor",
    },
    {
        // 7 French
        "Retirez les joyaux rouges.",
        "Touchez 2 joyaux ou plus de la même couleur\npour les retirer.",
        "Attention aux coups qui vous restent,\net amusez-vous bien\u00a0!",
        "Reliez 5 ou 6 joyaux pour obtenir une\ncompétence spéciale. Touchez-la\u00a0!",
        "Touchez-la\u00a0!",
        "Reliez 7 ou 8 joyaux pour obtenir une\ncompétence spéciale. Touchez-la\u00a0!",
        "Les compétences spéciales sont reliées.\nTouchez-les\u00a0!",
        "Reliez 9 joyaux pour obtenir\nla compétence la plus puissante.",
        "Faites descendre les personnages tout en bas.",
        "Retirez les dés.",
        "Les canettes ne se retirent que\npar une combinaison spéciale.",
        "Retirez les bulles.",
        "Créez des missiles aux compétences spéciales.",
        "Retirez les toiles d'araignée en associant\ndes joyaux de même couleur à côté.",
        "Retirez la glace qui emprisonne les joyaux.",
        "Les araignées ne se retirent que\npar une combinaison spéciale.",
        "Retire 1 bloc",
        "Retire 1 ligne",
        "Retire 1 colonne",
        "Change le joyau\nen la couleur de votre choix",
        "Élimine tous les joyaux\nde la même couleur",
    },
    {
        // 8 German
        "Entferne die roten Juwelen.",
        "Tippe auf 2 oder mehr Juwelen derselben Farbe,\num sie zu entfernen.",
        "Achte auf deine verbleibenden Züge\nund viel Spaß beim Spielen!",
        "Verbinde 5 oder 6 Juwelen, um eine\nSpezialfähigkeit zu erhalten. Tippe darauf!",
        "Tippe darauf!",
        "Verbinde 7 oder 8 Juwelen, um eine\nSpezialfähigkeit zu erhalten. Tippe darauf!",
        "Die Spezialfähigkeiten sind verbunden.\nTippe darauf!",
        "Verbinde 9 Juwelen, um die\nstärkste Fähigkeit zu erhalten.",
        "Bringe die Figuren ganz nach unten.",
        "Entferne die Würfel.",
        "Dosen lassen sich nur durch eine\nSpezialkombination entfernen.",
        "Entferne die Blasen.",
        "Erzeuge Raketen mit Spezialfähigkeiten.",
        "Entferne die Spinnennetze, indem du daneben\nJuwelen derselben Farbe verbindest.",
        "Entferne das Eis, das die Juwelen einfriert.",
        "Spinnen lassen sich nur durch eine\nSpezialkombination entfernen.",
        "Entfernt 1 Block",
        "Entfernt 1 Reihe",
        "Entfernt 1 Spalte",
        "Färbt das Juwel\nin die gewünschte Farbe",
        "Entfernt alle Juwelen\nderselben Farbe",
    },
    {
        // 9 Chinese, simplified
        "消除红色宝石。",
        "点击2颗以上相同颜色的宝石\n即可消除。",
        "注意剩余的步数，\n尽情享受游戏吧！",
        "连接5或6颗宝石即可获得特殊技能。\n点击它吧！",
        "点击它吧！",
        "连接7或8颗宝石即可获得特殊技能。\n点击它吧！",
        "特殊技能已相连。\n点击它吧！",
        "连接9颗宝石即可获得\n最强大的技能。",
        "让角色掉落到最底部。",
        "消除骰子。",
        "罐子只能通过特殊技能的\n组合消除。",
        "消除泡泡。",
        "制造拥有特殊技能的导弹。",
        "消除附近相同颜色的宝石，\n即可清除蜘蛛网。",
        "消除冻住宝石的冰块。",
        "蜘蛛只能通过特殊技能的\n组合消除。",
        "消除1个方块",
        "消除1行",
        "消除1列",
        "将宝石变成\n你想要的颜色",
        "消除所有\n相同颜色的宝石",
    },
    {
        // 10 Italian
        "Elimina le gemme rosse.",
        "Tocca 2 o più gemme dello stesso colore\nper eliminarle.",
        "Fai attenzione alle mosse rimaste\ne buon divertimento!",
        "Collega 5 o 6 gemme per ottenere\nun'abilità speciale. Toccala!",
        "Toccala!",
        "Collega 7 o 8 gemme per ottenere\nun'abilità speciale. Toccala!",
        "Le abilità speciali sono collegate.\nToccale!",
        "Collega 9 gemme per ottenere\nl'abilità più potente.",
        "Porta i personaggi fino in fondo.",
        "Elimina i dadi.",
        "Le lattine si eliminano solo con\nuna combinazione speciale.",
        "Elimina le bolle.",
        "Crea missili con abilità speciali.",
        "Elimina le ragnatele abbinando\ngemme dello stesso colore vicine.",
        "Elimina il ghiaccio che congela le gemme.",
        "I ragni si eliminano solo con\nuna combinazione speciale.",
        "Elimina 1 blocco",
        "Elimina 1 riga",
        "Elimina 1 colonna",
        "Cambia la gemma\nnel colore che preferisci",
        "Elimina tutte le gemme\ndello stesso colore",
    },
    {
        // 11 Thai
        "กำจัดอัญมณีสีแดง",
        "แตะอัญมณีสีเดียวกันตั้งแต่ 2 เม็ดขึ้นไป\nเพื่อกำจัด",
        "ระวังจำนวนการเดินที่เหลืออยู่\nและสนุกกับการเล่นนะ!",
        "เชื่อมอัญมณี 5 หรือ 6 เม็ดเพื่อรับสกิลพิเศษ\nลองแตะดูสิ!",
        "ลองแตะดูสิ!",
        "เชื่อมอัญมณี 7 หรือ 8 เม็ดเพื่อรับสกิลพิเศษ\nลองแตะดูสิ!",
        "สกิลพิเศษเชื่อมต่อกันแล้ว\nลองแตะดูสิ!",
        "เชื่อมอัญมณี 9 เม็ด\nเพื่อรับสกิลที่ทรงพลังที่สุด",
        "พาตัวละครลงไปให้ถึงด้านล่างสุด",
        "กำจัดลูกเต๋า",
        "กระป๋องกำจัดได้ด้วย\nการรวมสกิลพิเศษเท่านั้น",
        "กำจัดฟองสบู่",
        "สร้างขีปนาวุธที่มีสกิลพิเศษ",
        "กำจัดใยแมงมุมโดยจับคู่\nอัญมณีสีเดียวกันที่อยู่ใกล้ๆ",
        "กำจัดน้ำแข็งที่แช่แข็งอัญมณีไว้",
        "แมงมุมกำจัดได้ด้วย\nการรวมสกิลพิเศษเท่านั้น",
        "กำจัด 1 บล็อก",
        "กำจัด 1 แถว",
        "กำจัด 1 คอลัมน์",
        "เปลี่ยนอัญมณี\nเป็นสีที่คุณต้องการ",
        "กำจัดอัญมณีทั้งหมด\nที่มีสีเดียวกัน",
    },
    {
        // 12 Indonesian
        "Hilangkan permata merah.",
        "Ketuk 2 permata atau lebih yang sama warnanya\nuntuk menghilangkannya.",
        "Perhatikan sisa langkahmu\ndan selamat bermain!",
        "Kamu akan mendapat keahlian khusus jika 5 atau 6\npermata terhubung. Ayo ketuk!",
        "Ayo ketuk!",
        "Kamu akan mendapat keahlian khusus jika 7 atau 8\npermata terhubung. Ayo ketuk!",
        "Keahlian khusus sudah terhubung.\nAyo ketuk!",
        "Kamu akan mendapat keahlian terkuat\njika 9 permata terhubung.",
        "Jatuhkan karakter sampai ke dasar.",
        "Hilangkan dadu.",
        "Kaleng hanya bisa dihilangkan dengan\nkombinasi khusus.",
        "Hilangkan gelembung.",
        "Buat misil yang memiliki keahlian khusus.",
        "Hilangkan jaring laba-laba dengan mencocokkan\npermata berwarna sama di dekatnya.",
        "Hilangkan es yang membekukan permata.",
        "Laba-laba hanya bisa dihilangkan dengan\nkombinasi khusus.",
        "Menghapus 1 blok",
        "Menghapus 1 baris",
        "Menghapus 1 kolom",
        "Mengubah permata\nke warna yang kamu inginkan",
        "Menghapus semua permata\nyang sama warnanya",
    },
    {
        // 13 Vietnamese
        "Hãy loại bỏ các viên ngọc đỏ.",
        "Chạm vào 2 viên ngọc cùng màu trở lên\nđể loại bỏ chúng.",
        "Hãy chú ý số lượt đi còn lại\nvà chúc bạn chơi vui vẻ!",
        "Bạn sẽ nhận được kỹ năng đặc biệt khi nối\n5 hoặc 6 viên ngọc. Hãy chạm vào nó!",
        "Hãy chạm vào nó!",
        "Bạn sẽ nhận được kỹ năng đặc biệt khi nối\n7 hoặc 8 viên ngọc. Hãy chạm vào nó!",
        "Các kỹ năng đặc biệt đã được nối với nhau.\nHãy chạm vào nó!",
        "Bạn sẽ nhận được kỹ năng mạnh nhất\nkhi nối 9 viên ngọc.",
        "Hãy đưa các nhân vật xuống dưới cùng.",
        "Hãy loại bỏ xúc xắc.",
        "Lon chỉ có thể bị loại bỏ bằng\nkết hợp đặc biệt.",
        "Hãy loại bỏ bong bóng.",
        "Hãy tạo tên lửa có kỹ năng đặc biệt.",
        "Loại bỏ mạng nhện bằng cách ghép\ncác viên ngọc cùng màu ở gần đó.",
        "Hãy loại bỏ lớp băng đóng băng viên ngọc.",
        "Nhện chỉ có thể bị loại bỏ bằng\nkết hợp đặc biệt.",
        "Loại bỏ 1 khối",
        "Loại bỏ 1 hàng",
        "Loại bỏ 1 cột",
        "Đổi viên ngọc\nsang màu bạn muốn",
        "Loại bỏ tất cả viên ngọc\ncùng màu",
    },
    {
        // 14 Hindi
        "लाल रत्नों को हटाएँ।",
        "एक ही रंग के 2 या उससे अधिक रत्नों पर टैप करके\nउन्हें हटाएँ।",
        "अपनी बची हुई चालों का ध्यान रखें\nऔर खेल का आनंद लें!",
        "5 या 6 रत्न जुड़ने पर आपको एक विशेष कौशल\nमिलेगा। इस पर टैप करें!",
        "इस पर टैप करें!",
        "7 या 8 रत्न जुड़ने पर आपको एक विशेष कौशल\nमिलेगा। इस पर टैप करें!",
        "विशेष कौशल आपस में जुड़ गए हैं।\nइन पर टैप करें!",
        "9 रत्न जुड़ने पर आपको\nसबसे शक्तिशाली कौशल मिलेगा।",
        "पात्रों को सबसे नीचे तक पहुँचाएँ।",
        "पासों को हटाएँ।",
        "डिब्बे केवल विशेष संयोजन से\nही हटाए जा सकते हैं।",
        "बुलबुलों को हटाएँ।",
        "विशेष कौशल वाली मिसाइलें बनाएँ।",
        "पास के एक ही रंग के रत्नों को मिलाकर\nमकड़ी के जाले हटाएँ।",
        "रत्नों को जमा देने वाली बर्फ़ हटाएँ।",
        "मकड़ियाँ केवल विशेष संयोजन से\nही हटाई जा सकती हैं।",
        "1 ब्लॉक हटाता है",
        "1 पंक्ति हटाता है",
        "1 कॉलम हटाता है",
        "रत्न को आपके मनचाहे\nरंग में बदलता है",
        "एक ही रंग के सभी\nरत्नों को हटाता है",
    },
    {
        // 15 Turkish
        "Kırmızı mücevherleri yok et.",
        "Aynı renkteki 2 veya daha fazla mücevhere\ndokunarak onları yok et.",
        "Kalan hamlelerine dikkat et\nve oyunun tadını çıkar!",
        "5 veya 6 mücevher birleşince özel bir\nyetenek kazanırsın. Hadi dokun!",
        "Hadi dokun!",
        "7 veya 8 mücevher birleşince özel bir\nyetenek kazanırsın. Hadi dokun!",
        "Özel yetenekler birleşti.\nHadi dokun!",
        "9 mücevher birleşince\nen güçlü yeteneği kazanırsın.",
        "Karakterleri en alta indir.",
        "Zarları yok et.",
        "Teneke kutular yalnızca özel\nkombinasyonla yok edilir.",
        "Baloncukları yok et.",
        "Özel yetenekleri olan füzeler oluştur.",
        "Yakındaki aynı renk mücevherleri eşleştirerek\nörümcek ağlarını yok et.",
        "Mücevherleri donduran buzu yok et.",
        "Örümcekler yalnızca özel\nkombinasyonla yok edilir.",
        "1 bloğu yok eder",
        "1 satırı yok eder",
        "1 sütunu yok eder",
        "Mücevheri istediğin\nrenge dönüştürür",
        "Aynı renkteki tüm\nmücevherleri yok eder",
    },
};

namespace {
// Gives the row that the text lookups and the font choice below share, so a text and its font
// follow the same language. The setting is read again on each call and nothing is cached: after a
// change of ex_cLanguage the next lookup uses the new row, while pointers fetched earlier still
// point at the old language's texts.
int current_language() {
  // Copied to a local so that the value tested is the value returned.
  int language = ex_cLanguage;
  // The result can index a table row without a further check: 0 and 15 pass unchanged, while -1
  // and 16 both become kDefaultLanguage. The setting itself is left as it was, so an out-of-range
  // value is replaced again on each call.
  return (language < 0 || language >= kLanguageCount) ? kDefaultLanguage : language;
}
}  // namespace

// Serves the booster explanations as well as the tutorial lines, since both sit in one row: entry
// 16 in English is "Removes 1 block". The result points at a string literal, which lives as long
// as the program, so callers may keep the pointer but must not free it or write through it.
const char* tutorial_text(int entry) {
  // Tested before the table is touched. The count itself is already outside, as entries start at
  // 0. An entry out of range gives an empty string and not null, so a caller can build a
  // std::string from the result without a test of its own.
  if (entry < 0 || entry >= kTutorialTextCount) return "";
  // Both indexes are within bounds here: the entry by the test above, the language by
  // current_language. With language 1 and entry 4 the result is "Let's tap it!"; with language 40
  // the row is that of kDefaultLanguage.
  return ex_cLangTutorial[current_language()][entry];
}

// The counterpart of tutorial_text for ex_cLangDesc. The same language number selects the row, so
// that table must keep its languages in the same order as ex_cLangTutorial. The entry numbers are
// shared with text_box, which gives entries 2 and 5 boxes of their own; moving a text to another
// entry therefore also changes the room it is laid out in.
const char* desc_text(int entry) {
  // This table has its own count, so an entry valid for tutorial_text may be out of range here.
  if (entry < 0 || entry >= kDescTextCount) return "";
  // A bad language and a bad entry end differently: the language falls back to the default row and
  // still yields a text, while the entry has no substitute and has already returned an empty
  // string.
  return ex_cLangDesc[current_language()][entry];
}

// Maps a language index to a font file name without looking at the disk; text_font_file does that.
// Any int is accepted, because values without a case reach the default branch. The choices match
// the file column of kLanguageFonts in text_fonts.cpp row by row, so a language that moves to
// another font, or a new one that needs its own script, has to be changed in both places.
const char* language_font_file(int language) {
  switch (language) {
    // Korean, Japanese and traditional and simplified Chinese (0, 2, 3 and 9) share one collection
    // file. The name alone does not say which of its faces to use; that number comes from
    // language_font, for example kCjkKoreanFace for index 0.
    case 0:
    case 2:
    case 3:
    case 9:
      return kCjkFontFile;
    // Thai, the one row of the table written in this script.
    case 11:
      return kThaiFontFile;
    // Vietnamese uses Latin letters but does not take the default branch: it has many letters with
    // two marks, such as ộ and ữ, and a font file of its own.
    case 13:
      return kVietnameseFontFile;
    // Hindi, written in Devanagari.
    case 14:
      return kDevanagariFontFile;
    // Takes English (1), Spanish to German (4 to 8), Italian (10), Indonesian (12) and Turkish
    // (15), and also any index outside the table. Russian (5) is among them, so this font has to
    // draw Cyrillic as well as Latin letters.
    default:
      return engine::Label::kSystemFontFile;
  }
}

// Picks the file in two steps: first by language, then by whether the asset tree holds that file.
// The test runs on each call, so the answer follows both the current language and the files
// present at that moment. When the fallback is taken the text stays in its own language; only the
// font changes.
const char* text_font_file() {
  // Uses the corrected index and not ex_cLanguage itself. With a setting of 40 the texts come from
  // the default row, and the font is chosen for that same row.
  const char* font = language_font_file(current_language());
  // A tree without the script fonts still draws the Latin texts.
  if (!engine::FileUtils::instance().is_file_exist(font)) return engine::Label::kSystemFontFile;
  // For a language drawn with kSystemFontFile both returns give the same name, so the existence
  // test matters only for the script fonts.
  return font;
}

// The font follows the current language, not the characters in the text, so a text taken from
// another language's row may lack glyphs in it. Lines wrap at the width given in dimensions:
// create_box_label passes 620 and height 0 for a tutorial text, with font size 32.
engine::Label* create_text_label(const std::string& text, float size, engine::Size dimensions,
                                 engine::TextAlign align) {
  return engine::Label::create_with_ttf(text, text_font_file(), size, dimensions, align);
}
