#version 330 core
// SPDX-License-Identifier: GPL-3.0-or-later
in vec4 vertex;
in vec4 color;
in float position;
uniform mat4 mvp;
uniform float zoom;
uniform float positionOffset;
out vec4 vColor;
out float vPosition;

void main()
{
    gl_Position = mvp * vertex;
    vColor = color;
    // With zoom set to the view's zoom the dashes keep their length on screen.
    vPosition = (position + positionOffset) * zoom;
}
