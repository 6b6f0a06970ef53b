// The dialog and notice texts, one row per language index (host_language.h).
// French puts a no-break space before ! and ?, so a wrapped line never starts
// with the mark.
#include "state/globals.h"
#include "state/host_language.h"
#include "state/texts.h"

// Holds the sentences that dialogs and notices show, as one read-only table indexed by language
// and then by entry; table_text reads it after checking both indices. Column order is a contract:
// text_box gives entry 2 the exit popup's room, entry 5 the notice's and the rest the common
// popup's, so moving a sentence changes its box. A row with too few sentences still compiles and
// leaves null pointers at its end. Neighbouring literals without a comma join into one sentence,
// so a comma lost between two entries merges them and shifts the rest. The \n breaks are placed by
// hand, and create_box_label still wraps lines that are too wide.
const char* const ex_cLangDesc[kLanguageCount][kDescTextCount] = {
    {
        // 0 Korean
        "게임이 재미있으셨나요?\n마음에 드셨다면 리뷰를 남겨 주세요",
        "게임을 포기하시겠어요?",
        "정말 게임을\n종료하시겠어요?",
        "계정을 연동하면\n앱을 삭제하거나 기기를 변경해도\n최신 데이터를\n불러올 수 있어요.\n지금 진행할까요?",
        "골드가 부족해요.\n골드를 구매하러\n가시겠어요?",
        "잠시만 기다려 주세요...",
        "상대방이 방을 나갔어요.",
        "오류가 발생했어요. 메뉴로 돌아갑니다.",
        "네트워크에 연결할 수 없어요.",
        "오류가 발생했어요.",
    },
    {
        // 1 English
        "Enjoying the game?\nPlease leave a review!",
        "Do you want to forfeit the game?",
        "Are you sure you want\nto close the game?",
        "When you sync your account,\nyou can import most recent data\neven if the app has been deleted\nor the device "
        "has been changed.\nProceed now?",
        "Not enough gold.\nWould you like to go\nand purchase gold?",
        "Please wait...",
        "The other player left the room.",
        "Error. Returning to the menu.",
        "Unable to connect to network.",
        "Error.",
    },
    {
        // 2 Japanese
        "ゲームは楽しめましたか？\n気に入ったら\nレビューをお願いします",
        "ゲームをあきらめますか？",
        "ゲームを\n終了しますか？",
        "アカウントを連携すると、\nアプリを削除したり\n端末を変更したりしても\n最新のデータを引き継げます。\n今すぐ連携"
        "しますか？",
        "ゴールドが足りません。\nゴールドを購入しに行きますか？",
        "お待ちください…",
        "相手がルームから退出しました。",
        "エラーが発生しました。\nメニューに戻ります。",
        "ネットワークに接続できません。",
        "エラーが発生しました。",
    },
    {
        // 3 Chinese, traditional
        "你喜歡這款遊戲嗎？\n如果喜歡，請給我們評價",
        "確定要放棄這局遊戲嗎？",
        "確定要\n關閉遊戲嗎？",
        "同步帳號後，\n即使刪除了應用程式\n或更換了裝置，\n也能匯入最新的資料。\n現在要進行嗎？",
        "金幣不足。\n要前往\n購買金幣嗎？",
        "請稍候……",
        "對方已離開房間。",
        "發生錯誤。返回選單。",
        "無法連線到網路。",
        "發生錯誤。",
    },
    {
        // 4 Spanish
        "¿Te ha gustado el juego?\nSi es así, déjanos una reseña",
        "¿Quieres abandonar la partida?",
        "¿Seguro que quieres\ncerrar el juego?",
        "Si sincronizas tu cuenta,\npodrás recuperar tus últimos datos\naunque hayas borrado la app\no "
        "cambiado de dispositivo.\n¿Continuar ahora?",
        "No tienes suficiente oro.\n¿Quieres ir a\ncomprar oro?",
        "Espera un momento...",
        "El otro jugador ha salido de la sala.",
        "Error. Volviendo al menú.",
        "No se puede conectar a la red.",
        "Error.",
    },
    {
        // 5 Russian
        "Вам понравилась игра?\nЕсли да, пожалуйста,\nоставьте отзыв",
        "Вы хотите сдаться?",
        "Вы уверены, что хотите\nзакрыть игру?",
        "После синхронизации аккаунта\nвы сможете загрузить\nпоследние данные, даже если\nвы удалили приложение\n"
        "или сменили устройство.\nПродолжить?",
        "Недостаточно золота.\nХотите перейти\nк покупке золота?",
        "Пожалуйста, подождите...",
        "Другой игрок покинул комнату.",
        "Ошибка. Возврат в меню.",
        "Не удаётся подключиться к сети.",
        "Ошибка.",
    },
    {
        // 6 Portuguese
        "Gostou do jogo?\nSe gostou, deixe sua avaliação",
        "Deseja desistir da partida?",
        "Tem certeza de que deseja\nfechar o jogo?",
        "Ao sincronizar sua conta, você\nrecupera os dados mais recentes\nmesmo que tenha excluído o app\nou "
        "trocado de aparelho.\nContinuar agora?",
        "Ouro insuficiente.\nDeseja ir\ncomprar ouro?",
        "Aguarde...",
        "O outro jogador saiu da sala.",
        "Erro. Voltando ao menu.",
        "Não foi possível conectar à rede.",
        "Erro.",
    },
    {
        // 7 French
        "Vous avez aimé le jeu\u00a0?\nSi oui, laissez-nous un avis",
        "Voulez-vous abandonner la partie\u00a0?",
        "Voulez-vous vraiment\nquitter le jeu\u00a0?",
        "En synchronisant votre compte,\nvous récupérez vos données\nles plus récentes, même après\n"
        "avoir supprimé l'appli\nou changé d'appareil.\nContinuer maintenant\u00a0?",
        "Pas assez d'or.\nVoulez-vous aller\nacheter de l'or\u00a0?",
        "Veuillez patienter...",
        "L'autre joueur a quitté la salle.",
        "Erreur. Retour au menu.",
        "Impossible de se connecter\nau réseau.",
        "Erreur.",
    },
    {
        // 8 German
        "Hat dir das Spiel gefallen?\nDann bewerte es bitte",
        "Möchtest du das Spiel aufgeben?",
        "Möchtest du das Spiel\nwirklich beenden?",
        "Synchronisierst du dein Konto,\nkannst du deine neuesten Daten\nauch dann laden, wenn die App\n"
        "gelöscht oder das Gerät\ngewechselt wurde.\nJetzt fortfahren?",
        "Nicht genug Gold.\nMöchtest du\nGold kaufen?",
        "Bitte warten...",
        "Der andere Spieler\nhat den Raum verlassen.",
        "Fehler. Zurück zum Menü.",
        "Keine Verbindung\nzum Netzwerk möglich.",
        "Fehler.",
    },
    {
        // 9 Chinese, simplified
        "你喜欢这款游戏吗？\n如果喜欢，请给我们评价",
        "确定要放弃这局游戏吗？",
        "确定要\n关闭游戏吗？",
        "同步账号后，\n即使删除了应用\n或更换了设备，\n也能导入最新的数据。\n现在要进行吗？",
        "金币不足。\n要前往\n购买金币吗？",
        "请稍候……",
        "对方已离开房间。",
        "发生错误。返回菜单。",
        "无法连接到网络。",
        "发生错误。",
    },
    {
        // 10 Italian
        "Ti è piaciuto il gioco?\nSe sì, lasciaci una recensione",
        "Vuoi abbandonare la partita?",
        "Vuoi davvero\nchiudere il gioco?",
        "Sincronizzando il tuo account,\npuoi recuperare i dati più recenti\nanche se hai eliminato l'app\no "
        "cambiato dispositivo.\nProcedere ora?",
        "Oro insufficiente.\nVuoi andare ad\nacquistare dell'oro?",
        "Attendi...",
        "L'altro giocatore\nha lasciato la stanza.",
        "Errore. Ritorno al menu.",
        "Impossibile connettersi alla rete.",
        "Errore.",
    },
    {
        // 11 Thai
        "สนุกกับเกมไหม?\nถ้าชอบ ช่วยรีวิวให้เราด้วยนะ",
        "คุณต้องการยอมแพ้เกมนี้หรือไม่?",
        "คุณแน่ใจหรือไม่ว่า\nต้องการปิดเกม?",
        "เมื่อซิงค์บัญชีของคุณ\nคุณจะนำเข้าข้อมูลล่าสุดได้\nแม้จะลบแอปไปแล้ว\nหรือเปลี่ยนอุปกรณ์ใหม่\nดำเนินการตอนนี้เลยไหม?",
        "ทองไม่พอ\nต้องการไป\nซื้อทองหรือไม่?",
        "กรุณารอสักครู่...",
        "ผู้เล่นอีกฝ่ายออกจากห้องแล้ว",
        "เกิดข้อผิดพลาด กลับไปที่เมนู",
        "ไม่สามารถเชื่อมต่อเครือข่ายได้",
        "เกิดข้อผิดพลาด",
    },
    {
        // 12 Indonesian
        "Apakah kamu menikmati game ini?\nJika suka, beri kami ulasan ya",
        "Apakah kamu ingin menyerah?",
        "Apakah kamu yakin ingin\nmenutup game?",
        "Jika akunmu disinkronkan,\nkamu bisa memulihkan data terbaru\nmeskipun aplikasi telah dihapus\natau "
        "perangkat telah diganti.\nLanjutkan sekarang?",
        "Emas tidak cukup.\nIngin pergi\nmembeli emas?",
        "Harap tunggu...",
        "Pemain lain telah\nmeninggalkan ruangan.",
        "Terjadi kesalahan.\nKembali ke Menu.",
        "Tidak dapat terhubung ke jaringan.",
        "Terjadi kesalahan.",
    },
    {
        // 13 Vietnamese
        "Bạn có thích trò chơi không?\nNếu thích, hãy đánh giá\ncho chúng tôi nhé",
        "Bạn có muốn bỏ cuộc không?",
        "Bạn có chắc muốn\nđóng trò chơi không?",
        "Khi đồng bộ tài khoản, bạn có thể\nkhôi phục dữ liệu mới nhất\nngay cả khi đã xóa ứng dụng\nhoặc đổi "
        "thiết bị.\nTiếp tục ngay bây giờ?",
        "Không đủ vàng.\nBạn có muốn đi\nmua vàng không?",
        "Vui lòng chờ...",
        "Người chơi kia đã rời phòng.",
        "Lỗi. Đang quay lại menu.",
        "Không thể kết nối mạng.",
        "Lỗi.",
    },
    {
        // 14 Hindi
        "क्या आपको गेम पसंद आया?\nअगर पसंद आया हो तो कृपया समीक्षा दें",
        "क्या आप यह गेम छोड़ना चाहते हैं?",
        "क्या आप वाकई\nगेम बंद करना चाहते हैं?",
        "अपना खाता सिंक करने पर,\nऐप हटाए जाने या डिवाइस बदलने पर भी\nआप सबसे नया डेटा\nवापस ला सकते हैं।\nक्या अभी "
        "आगे बढ़ें?",
        "पर्याप्त सोना नहीं है।\nक्या आप सोना\nखरीदने जाना चाहेंगे?",
        "कृपया प्रतीक्षा करें...",
        "दूसरा खिलाड़ी रूम से चला गया।",
        "त्रुटि। मेन्यू पर लौट रहे हैं।",
        "नेटवर्क से कनेक्ट नहीं हो सका।",
        "त्रुटि।",
    },
    {
        // 15 Turkish
        "Oyunu beğendin mi?\nBeğendiysen lütfen\nbir değerlendirme yap",
        "Oyundan çekilmek istiyor musun?",
        "Oyunu kapatmak istediğine\nemin misin?",
        "Hesabını eşitlediğinde,\nuygulama silinmiş ya da\ncihaz değişmiş olsa bile\nen güncel verilerini "
        "aktarabilirsin.\nŞimdi devam edilsin mi?",
        "Yeterli altın yok.\nAltın satın almaya\ngitmek ister misin?",
        "Lütfen bekle...",
        "Diğer oyuncu odadan ayrıldı.",
        "Hata. Menüye dönülüyor.",
        "Ağa bağlanılamıyor.",
        "Hata.",
    },
};
