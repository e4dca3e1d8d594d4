<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ja">
<context>
    <name>spinnaroo::ErrorWords</name>
    <message>
        <source>ストリームからの読み取りエラー</source>
        <comment>a byte where a GIF block must start starts none</comment>
        <translation>Read error: a byte where a GIF block must start starts none</translation>
    </message>
    <message>
        <source>ストリームからの読み取りエラー</source>
        <comment>the data ends too early</comment>
        <translation>Read error: the data ends too early</translation>
    </message>
    <message>
        <source>ストリームへの書き込みエラー</source>
        <translation>Write error: the data could not be written</translation>
    </message>
    <message>
        <source>ビットマップ画像が無効です</source>
        <translation>The bitmap image is not valid</translation>
    </message>
</context>
<context>
    <name>spinnaroo::TForm1</name>
    <message>
        <source>線（全周）</source>
        <translation>Spokes</translation>
    </message>
    <message>
        <source>線（半周）</source>
        <translation>Spokes (half)</translation>
    </message>
    <message>
        <source>丸（全周）</source>
        <translation>Dots</translation>
    </message>
    <message>
        <source>丸（半周）</source>
        <translation>Dots (half)</translation>
    </message>
    <message>
        <source>少しずつ小さい丸</source>
        <translation>Shrinking dots</translation>
    </message>
    <message>
        <source>少しずつ小さい丸（半周）</source>
        <translation>Shrinking dots (half)</translation>
    </message>
    <message>
        <source>円弧（全周）</source>
        <translation>Arcs</translation>
    </message>
    <message>
        <source>円弧（半周）</source>
        <translation>Arcs (half)</translation>
    </message>
    <message>
        <source>円（全周）</source>
        <translation>Ring</translation>
    </message>
    <message>
        <source>円（半周）</source>
        <translation>Ring (half)</translation>
    </message>
    <message>
        <source>弾む丸</source>
        <translation>Bouncing dots</translation>
    </message>
    <message>
        <source>広がる円</source>
        <translation>Pulse</translation>
    </message>
    <message>
        <source>伸び縮みする棒</source>
        <translation>Bars</translation>
    </message>
    <message>
        <source>伸び縮みする円弧</source>
        <translation>Growing arc</translation>
    </message>
    <message>
        <source>透明</source>
        <translation>Transparent</translation>
    </message>
    <message>
        <source>Gifファイル作成</source>
        <translation>Create GIF file</translation>
    </message>
    <message>
        <source>プレビュー</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>サイズ：</source>
        <translation>Size:</translation>
    </message>
    <message>
        <source>1フレームの秒数：</source>
        <translation>Frame time:</translation>
    </message>
    <message>
        <source>回転角度：</source>
        <translation>Rotation:</translation>
    </message>
    <message>
        <source>パターン：</source>
        <translation>Pattern:</translation>
    </message>
    <message>
        <source>前景色：</source>
        <translation>Foreground:</translation>
    </message>
    <message>
        <source>背景色：</source>
        <translation>Background:</translation>
    </message>
    <message>
        <source>ピクセル</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>ミリ秒</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>度ずつ</source>
        <translation>degrees</translation>
    </message>
    <message>
        <source>プレビューの背景：</source>
        <translation>Preview on:</translation>
    </message>
    <message>
        <source>背景色のページ</source>
        <translation>Background colour</translation>
    </message>
    <message>
        <source>白</source>
        <translation>White</translation>
    </message>
    <message>
        <source>暗い色</source>
        <translation>Dark</translation>
    </message>
    <message>
        <source>市松模様</source>
        <translation>Checkerboard</translation>
    </message>
    <message>
        <source>実寸</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>実寸の %1%</source>
        <translation>%1% of actual size</translation>
    </message>
    <message>
        <source>アンチエイリアス</source>
        <translation>Smooth edges</translation>
    </message>
    <message>
        <source>ファイルサイズ最適化</source>
        <translation>Optimize file size</translation>
    </message>
    <message>
        <source>カスタム...</source>
        <translation>Custom...</translation>
    </message>
    <message>
        <source>カスタム</source>
        <translation>Custom</translation>
    </message>
    <message>
        <source>%1〜%2 ピクセル。コマンドラインの spinnaroo-cli make --size は %3〜%4 ピクセル。</source>
        <translation>%1 to %2 pixels. On the command line, spinnaroo-cli make --size takes %3 to %4 pixels.</translation>
    </message>
    <message>
        <source>%1〜%2 ミリ秒。コマンドラインの spinnaroo-cli make --msec は %3〜%4 ミリ秒。</source>
        <translation>%1 to %2 ms. On the command line, spinnaroo-cli make --msec takes %3 to %4 ms.</translation>
    </message>
    <message>
        <source>保存しました：%1（%2、%3 バイト）</source>
        <translation>Saved %1 (%2, %3 bytes)</translation>
    </message>
    <message>
        <source>保存しました：%1（%2）</source>
        <translation>Saved %1 (%2)</translation>
    </message>
    <message>
        <source>スプライトシート</source>
        <translation>Sprite sheet</translation>
    </message>
    <message>
        <source>回転角度どおり</source>
        <translation>As the step</translation>
    </message>
    <message>
        <source>全周の要素の数（%1〜%2）。1フレームに 360/数 度ずつ回ります。</source>
        <translation>Elements on the full circle (%1 to %2). Each frame turns 360/number degrees.</translation>
    </message>
    <message>
        <source>要素の数：</source>
        <translation>Elements:</translation>
    </message>
    <message>
        <source> 倍</source>
        <translation> ×</translation>
    </message>
    <message>
        <source>太さ：</source>
        <translation>Thickness:</translation>
    </message>
    <message>
        <source>平ら</source>
        <translation>Flat</translation>
    </message>
    <message>
        <source>丸い</source>
        <translation>Round</translation>
    </message>
    <message>
        <source>端の形：</source>
        <translation>Ends:</translation>
    </message>
    <message>
        <source>回転しない動きの1周期のフレーム数（%1〜%2）</source>
        <translation>Frames in one cycle of a motion that does not turn (%1 to %2)</translation>
    </message>
    <message>
        <source>フレーム数：</source>
        <translation>Frames:</translation>
    </message>
    <message>
        <source>フェード先の色：</source>
        <translation>Fade to:</translation>
    </message>
    <message>
        <source>逆回転（反時計回り）</source>
        <translation>Anticlockwise</translation>
    </message>
</context>
</TS>
